/*
 * Builds the Dutch sentences of the receipt check as Message values. Texts of fixed words and
 * formatted numbers are joined into one string, which becomes a single wording part. Where an
 * article or a file name is quoted, separate parts are passed, so that bytes in another encoding
 * stay apart from the UTF-8 wording. Whether a message applies is settled by the caller.
 */
#include "receipt/Messages.h"

#include "receipt/ShownToken.h"

#include <string>
#include <utility>

namespace velmarok::messages {

namespace {

constexpr std::string_view NOT_COUNTED = "Regel niet geteld: ";

// How a message that asks for BON.TXT to be changed ends.
constexpr std::string_view PRESS_AGAIN = " en druk opnieuw op de knop.";

// The count passes through double, which is exact up to 2^53.
std::string countText(std::uint64_t count, const LocaleMarks& marks) {
    return formatNumber(static_cast<double>(count), marks);
}

// How a message that begins with NOT_COUNTED and names what is too long ends.
std::string tooLong(std::size_t keptTokenLength, const LocaleMarks& marks) {
    return " is langer dan " + countText(keptTokenLength, marks) + " tekens.";
}

} // namespace

Message priceMismatch(double quantity, double unitPrice, double lineAmount,
                      const LocaleMarks& marks) {
    // Quantity 2 at unit price 3 against line amount 7 sets the product 6 against 7. Without a
    // finite product there is nothing to print, so both factors are shown.
    const Number<double> product = checkedMultiply(quantity, unitPrice);
    const std::string factors =
        product ? formatNumber(*product, marks)
                : formatNumber(quantity, marks) + " x " + formatNumber(unitPrice, marks);
    return Message("Fout berekening! " + factors + " <> " + formatNumber(lineAmount, marks));
}

Message missingPrice(const KeptToken& article) {
    return Message(wording("Error, geen productprijs: "), quotedReceipt(shownInMessage(article)));
}

Message quantityTooLong(std::size_t keptTokenLength, const LocaleMarks& marks) {
    // The std::string comes first because a string_view and a literal cannot be joined with +.
    return Message(std::string(NOT_COUNTED) + "het aantal" + tooLong(keptTokenLength, marks));
}

Message priceTooLong(const KeptToken& article, std::size_t keptTokenLength,
                     const LocaleMarks& marks) {
    // Message::add merges the two leading wordings, so these four arguments become three parts:
    // wording, article, wording.
    return Message(wording(NOT_COUNTED), wording("de prijs of het bedrag bij "),
                   quotedReceipt(shownInMessage(article)),
                   wording(tooLong(keptTokenLength, marks)));
}

// Said for a shop assistant: what became of the lines, and what to do.
Message lostItemLines(std::uint64_t lost, std::uint64_t lineEnds, const LocaleMarks& marks) {
    std::string text =
        countText(lost, marks) +
        (lost == 1 ? " artikelregel is niet meegeteld: " : " artikelregels zijn niet meegeteld: ");
    text += lineEnds == 0 ? "de regels in BON.TXT hebben geen Windows-regeleinden (CR LF)."
                          : "na regel " + countText(lineEnds, marks) +
                                " heeft BON.TXT geen Windows-regeleinden (CR LF) meer.";
    // No full stop here: PRESS_AGAIN continues the sentence and brings its own space and full
    // stop.
    text += " Sla BON.TXT op met Windows-regeleinden (CR LF)";
    text += PRESS_AGAIN;
    return Message(std::move(text));
}

Message unfinishedLastLine() {
    return Message("De laatste regel van BON.TXT is niet meegeteld, want er staat geen Enter "
                   "achter. Zet een Enter aan het eind van de laatste regel, sla BON.TXT op" +
                   std::string(PRESS_AGAIN));
}

Message unreadableReceipt(std::string_view path) {
    return Message(wording("Kan BON.TXT niet lezen: "), quotedFileName(path));
}

Message unreadableReceipt(std::string_view path, std::string_view nameInOtherLetters) {
    // Six arguments give five parts, as the last two wordings merge; both counts stay within
    // MAX_PARTS.
    return Message(wording("Kan BON.TXT niet lezen: "), quotedFileName(path),
                   wording(". In die map staat wel "), quotedFileName(nameInOtherLetters),
                   wording(": noem dat bestand BON.TXT, in hoofdletters,"), wording(PRESS_AGAIN));
}

Message utf32Receipt() {
    return Message("BON.TXT is opgeslagen als UTF-32 en kan zo niet gelezen worden. Sla BON.TXT "
                   "op als UTF-8 of ANSI" +
                   std::string(PRESS_AGAIN));
}

Message totalTooLarge() {
    return Message("Totaalbedrag van BON.TXT te groot.");
}

Message readingStopped(std::uint64_t lineEnds, const LocaleMarks& marks) {
    const std::string where =
        lineEnds == 0 ? "in de eerste regel"
                      : "na regel " + formatNumber(static_cast<double>(lineEnds), marks);
    return Message("Het lezen van BON.TXT is gestopt " + where + "; het totaal is niet bepaald.");
}

} // namespace velmarok::messages
