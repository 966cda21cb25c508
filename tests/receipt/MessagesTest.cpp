// Every message the program shows, as receipt/Messages.h words it: its exact
// text, and which of its bytes are quoted from a receipt or name a file.

#include "receipt/Messages.h"

#include "receipt/UserNotifier.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmarok {
namespace {

using test::DUTCH;
using test::NamedRow;
using enum MessagePartKind;

using Parts = std::vector<std::pair<MessagePartKind, std::string>>;

// One case of the table, filled by position: the inner braces such as {"PriceMismatch"} go to the
// NamedRow base, then come the message, its text and its quoted parts. A new field therefore
// belongs at the end, or every row below shifts.
struct MessageRow : NamedRow {
    Message message;
    // Compared byte for byte and not always valid UTF-8: the Windows-1252 rows hold a lone \xE9 or
    // \x85.
    std::string text;
    // The parts that are not wording.
    Parts quoted;
};

// Drops the wording and keeps the other parts in message order, each with its kind. For
// unreadableReceipt("/tmp/kassa/BON.TXT", "bon.txt") that gives two FileName entries, the path
// first; a message of wording alone gives an empty list.
Parts quotedParts(const Message& message) {
    Parts parts;
    for (const MessagePart& part : message.parts()) {
        if (part.kind != Wording) {
            // The pair holds its own std::string, so the result stays valid after the message is
            // gone.
            parts.emplace_back(part.kind, part.bytes);
        }
    }
    return parts;
}

class MessageWording : public testing::TestWithParam<MessageRow> {};

// Both checks are needed: the text alone cannot show whether "Kabel" was marked as receipt text,
// and the quoted parts alone say nothing about the wording around them.
TEST_P(MessageWording, GivesTheExactText) {
    EXPECT_EQ(GetParam().message.text(), GetParam().text);
    // Order and kind count as well as bytes. An empty article leaves no part at all, so its row
    // expects an empty list and not an empty ReceiptText.
    EXPECT_EQ(quotedParts(GetParam().message), GetParam().quoted);
}

// Starts with a space because it is appended directly to the full stop of the sentence before it,
// in the singular and the plural row alike.
const std::string LOST_TAIL =
    " Sla BON.TXT op met Windows-regeleinden (CR LF) en druk opnieuw op de knop.";

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageWording,
    testing::Values(
        MessageRow{{"PriceMismatch"},
                   messages::priceMismatch(2, 1.5, 3.1, DUTCH),
                   "Fout berekening! 3 <> 3,1",
                   {}},
        MessageRow{{"PriceMismatchUnderEnglishMarks"},
                   messages::priceMismatch(2, 1.5, 3.1, test::ENGLISH),
                   "Fout berekening! 3 <> 3.1",
                   {}},
        // A product beyond the double range is shown by its two factors.
        MessageRow{{"PriceMismatchOfAnOverflowingProduct"},
                   messages::priceMismatch(1e300, 1e300, 5, DUTCH),
                   "Fout berekening! 1E+300 x 1E+300 <> 5",
                   {}},
        MessageRow{{"MissingPrice"},
                   messages::missingPrice({"Kabel"}),
                   "Error, geen productprijs: Kabel",
                   {{ReceiptText, "Kabel"}}},
        MessageRow{{"MissingPriceOfAnEmptyArticle"},
                   messages::missingPrice({""}),
                   "Error, geen productprijs: ",
                   {}},
        MessageRow{{"MissingPriceOfAWindows1252Article"},
                   messages::missingPrice({"caf\xE9"}),
                   "Error, geen productprijs: caf\xE9",
                   {{ReceiptText, "caf\xE9"}}},
        // The ellipsis of a cut article is in the article's own encoding.
        MessageRow{{"MissingPriceOfACutArticle"},
                   messages::missingPrice({"caf\xC3\xA9", true}),
                   "Error, geen productprijs: caf\xC3\xA9\u2026",
                   {{ReceiptText, "caf\xC3\xA9\u2026"}}},
        MessageRow{{"MissingPriceOfACutWindows1252Article"},
                   messages::missingPrice({"caf\xE9s", true}),
                   "Error, geen productprijs: caf\xE9s\x85",
                   {{ReceiptText, "caf\xE9s\x85"}}},
        MessageRow{{"QuantityTooLong"},
                   messages::quantityTooLong(1048576, DUTCH),
                   "Regel niet geteld: het aantal is langer dan 1048576 tekens.",
                   {}},
        MessageRow{{"PriceTooLong"},
                   messages::priceTooLong({"A"}, 1024, DUTCH),
                   "Regel niet geteld: de prijs of het bedrag bij A is langer dan 1024 tekens.",
                   {{ReceiptText, "A"}}},
        MessageRow{{"OneLostLineWithoutLineEnds"},
                   messages::lostItemLines(1, 0, DUTCH),
                   "1 artikelregel is niet meegeteld: de regels in BON.TXT hebben geen "
                   "Windows-regeleinden (CR LF)." +
                       LOST_TAIL,
                   {}},
        MessageRow{{"LostLinesAfterLineEnds"},
                   messages::lostItemLines(3, 8, DUTCH),
                   "3 artikelregels zijn niet meegeteld: na regel 8 heeft BON.TXT geen "
                   "Windows-regeleinden (CR LF) meer." +
                       LOST_TAIL,
                   {}},
        MessageRow{{"UnfinishedLastLine"},
                   messages::unfinishedLastLine(),
                   "De laatste regel van BON.TXT is niet meegeteld, want er staat geen Enter "
                   "achter. Zet een Enter aan het eind van de laatste regel, sla BON.TXT op en "
                   "druk opnieuw op de knop.",
                   {}},
        MessageRow{{"ReceiptInOtherLetters"},
                   messages::unreadableReceipt("/tmp/kassa/BON.TXT", "bon.txt"),
                   "Kan BON.TXT niet lezen: /tmp/kassa/BON.TXT. In die map staat wel bon.txt: "
                   "noem dat bestand BON.TXT, in hoofdletters, en druk opnieuw op de knop.",
                   {{FileName, "/tmp/kassa/BON.TXT"}, {FileName, "bon.txt"}}},
        MessageRow{{"Utf32Receipt"},
                   messages::utf32Receipt(),
                   "BON.TXT is opgeslagen als UTF-32 en kan zo niet gelezen worden. Sla BON.TXT "
                   "op als UTF-8 of ANSI en druk opnieuw op de knop.",
                   {}},
        MessageRow{{"UnreadableReceipt"},
                   messages::unreadableReceipt("/tmp/bad\xE9/BON.TXT"),
                   "Kan BON.TXT niet lezen: /tmp/bad\xE9/BON.TXT",
                   {{FileName, "/tmp/bad\xE9/BON.TXT"}}},
        MessageRow{{"TotalTooLarge"},
                   messages::totalTooLarge(),
                   "Totaalbedrag van BON.TXT te groot.",
                   {}},
        MessageRow{{"ReadingStoppedAfterALine"},
                   messages::readingStopped(1234, DUTCH),
                   "Het lezen van BON.TXT is gestopt na regel 1234; het totaal is niet bepaald.",
                   {}},
        MessageRow{{"ReadingStoppedInTheFirstLine"},
                   messages::readingStopped(0, DUTCH),
                   "Het lezen van BON.TXT is gestopt in de eerste regel; het totaal is niet "
                   "bepaald.",
                   {}}),
    test::rowName);

// The parts of a message lie end to end and make up its text; stretches of
// one kind in a row are one part, and an empty stretch is none.
TEST(Message, PartsMakeUpTheText) {
    // Seven stretches become four parts: "a" and "b" join, the empty receipt text vanishes, "c"
    // stands alone, and "d" and "e" join. "f" is wording like "ab" but stays apart, since other
    // kinds lie between them.
    const Message message(wording("a"), wording("b"), quotedReceipt(""), quotedReceipt("c"),
                          quotedFileName("d"), quotedFileName("e"), wording("f"));
    // This holds however the stretches are divided, so only the comparison of the parts below can
    // notice a missed join.
    EXPECT_EQ(message.text(), "abcdef");
    // The parentheses around the expected vector keep the preprocessor from taking the commas
    // inside its braces as separators of macro arguments.
    EXPECT_EQ(message.parts(),
              (std::vector<MessagePart>{
                  {Wording, "ab"}, {ReceiptText, "c"}, {FileName, "de"}, {Wording, "f"}}));
}

// A notifier that knows only texts is given every message's full text.
TEST(Message, ReachesANotifierOfTextsWhole) {
    // Overrides notify alone, so notifyMessage stays the one inherited from UserNotifier, which is
    // what this test exercises.
    class TextNotifier : public UserNotifier {
    public:
        void notify(const std::string& message) override { texts.push_back(message); }
        std::vector<std::string> texts;
    } notifier;
    // Called through the base class, as by a caller that does not know the concrete notifier;
    // virtual dispatch then has to lead back to the notify above.
    UserNotifier& asNotifier = notifier;
    // The message is a temporary that ends with this statement; the check below relies on the copy
    // that notify stored.
    asNotifier.notifyMessage(messages::unreadableReceipt("/x/BON.TXT"));
    // Comparing the whole vector also shows that notify was called exactly once, with wording and
    // file name in one string and not part by part.
    EXPECT_EQ(notifier.texts, std::vector<std::string>{"Kan BON.TXT niet lezen: /x/BON.TXT"});
}

} // namespace
} // namespace velmarok
