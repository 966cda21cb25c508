#include "reference/ReferenceReceipt.h"

#include "numbertext/NumberReader.h"
#include "text/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmarok::reference {

namespace {

constexpr double TOLERANCE = 0.0050001;

// A receipt's numbers are read under the marks in UTF-8 and in Windows-1252.
Number<double> receiptNumber(std::string_view text, const LocaleMarks& marks) {
    return NumberReader(marks, CodePageForms::Windows1252).toDouble(text);
}

bool isReceiptNumber(std::string_view text, const LocaleMarks& marks) {
    return receiptNumber(text, marks).has_value();
}

void appendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 + (point >> 6));
        text += static_cast<char>(0x80 + point % 64);
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 + (point >> 12));
        text += static_cast<char>(0x80 + (point >> 6) % 64);
        text += static_cast<char>(0x80 + point % 64);
    } else {
        text += static_cast<char>(0xF0 + (point >> 18));
        text += static_cast<char>(0x80 + (point >> 12) % 64);
        text += static_cast<char>(0x80 + (point >> 6) % 64);
        text += static_cast<char>(0x80 + point % 64);
    }
}

// UTF-16 code units of bytes (after the byte-order mark) to UTF-8; a unit
// that is no part of a character, or a last odd byte, is U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::vector<char32_t> units;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        units.push_back(bigEndian ? first * 256U + second : second * 256U + first);
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(text, 0x10000 + (unit - 0xD800) * 0x400 + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(text, 0xFFFD);
        } else {
            appendUtf8(text, unit);
        }
    }
    if (bytes.size() % 2 == 1) {
        appendUtf8(text, 0xFFFD);
    }
    return text;
}

std::vector<std::string_view> tokensOf(std::string_view line) {
    std::vector<std::string_view> tokens;
    while (!line.empty()) {
        const auto space = line.find(' ');
        tokens.push_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    return tokens;
}

bool startsLikeAnItemLine(const std::vector<std::string_view>& tokens) {
    return tokens.size() >= 2 && (tokens[0].empty() || tokens[0] == ">");
}

// The code points of text, or nothing when it is not strict UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        if (length == 0 || at + length > text.size()) {
            return std::nullopt;
        }
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            point = point << 6 | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
            return std::nullopt;
        }
        points.push_back(point);
        at += length;
    }
    return points;
}

// An article longer than what is kept: its first keptLength bytes, less a
// UTF-8 sequence that the cut breaks, and an ellipsis in the encoding of
// what is left (UTF-8, or else Windows-1252).
std::string shownArticle(std::string_view article, std::size_t keptLength) {
    if (article.size() <= keptLength) {
        return std::string(article);
    }
    std::string kept(article.substr(0, keptLength));
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, kept.size()); ++back) {
        const auto byte = static_cast<unsigned char>(kept[kept.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t announced = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (announced > back) {
            kept.resize(kept.size() - back);
        }
        break;
    }
    return kept + (decodeUtf8(kept) ? "\u2026" : "\x85");
}

std::string tooLong(const std::string& what, std::size_t keptLength, const LocaleMarks& marks) {
    return "Regel niet geteld: " + what + " is langer dan " +
           formatNumber(static_cast<double>(keptLength), marks) + " tekens.";
}

std::string priceMessage(double quantity, double unitPrice, double lineAmount,
                         const LocaleMarks& marks) {
    const double product = quantity * unitPrice;
    const std::string shownProduct =
        std::isfinite(product)
            ? formatNumber(product, marks)
            : formatNumber(quantity, marks) + " x " + formatNumber(unitPrice, marks);
    return "Fout berekening! " + shownProduct + " <> " + formatNumber(lineAmount, marks);
}

} // namespace

namespace {

enum class Form { Bytes, Utf16LittleEndian, Utf16BigEndian, Utf32 };

struct FileStart {
    Form form;
    std::size_t textStart;
};

// Of the whole units of width bytes in sample, the share whose byte at place is zero.
double zeroShare(std::string_view sample, std::size_t width, std::size_t place) {
    const std::size_t units = sample.size() / width;
    std::size_t zeros = 0;
    for (std::size_t unit = 0; unit < units; ++unit) {
        zeros += sample[unit * width + place] == '\0' ? 1 : 0;
    }
    return static_cast<double>(zeros) / static_cast<double>(units);
}

// Marks first (a UTF-8 one may stand before another); without one, a
// sample of mostly ASCII in UTF-32 or UTF-16 has its zero bytes in the
// high places of its units and hardly any in the low one.
FileStart fileStart(std::string_view content) {
    using namespace std::string_view_literals;
    const std::size_t afterUtf8 = content.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const std::string_view rest = content.substr(afterUtf8);
    if (rest.starts_with("\xFF\xFE\0\0"sv) || rest.starts_with("\0\0\xFE\xFF"sv)) {
        return {Form::Utf32, afterUtf8 + 4};
    }
    if (rest.starts_with("\xFF\xFE")) {
        return {Form::Utf16LittleEndian, afterUtf8 + 2};
    }
    if (rest.starts_with("\xFE\xFF")) {
        return {Form::Utf16BigEndian, afterUtf8 + 2};
    }
    const std::string_view sample = rest.substr(0, ENCODING_SAMPLE);
    const auto mostly = [&](std::size_t width, std::size_t place) {
        return zeroShare(sample, width, place) >= 0.75;
    };
    const auto rarely = [&](std::size_t width, std::size_t place) {
        return zeroShare(sample, width, place) <= 0.25;
    };
    if (sample.size() / 4 >= FEWEST_TELLING_UNITS &&
        ((mostly(4, 2) && mostly(4, 3) && rarely(4, 0)) ||
         (mostly(4, 0) && mostly(4, 1) && rarely(4, 3)))) {
        return {Form::Utf32, afterUtf8};
    }
    if (sample.size() / 2 >= FEWEST_TELLING_UNITS) {
        if (mostly(2, 1) && rarely(2, 0)) {
            return {Form::Utf16LittleEndian, afterUtf8};
        }
        if (mostly(2, 0) && rarely(2, 1)) {
            return {Form::Utf16BigEndian, afterUtf8};
        }
    }
    return {Form::Bytes, afterUtf8};
}

} // namespace

bool referenceReads(std::string_view content) {
    return fileStart(content).form != Form::Utf32;
}

std::string referenceText(std::string_view content) {
    const FileStart start = fileStart(content);
    const std::string_view text = content.substr(start.textStart);
    switch (start.form) {
    case Form::Bytes:
        return std::string(text);
    case Form::Utf16LittleEndian:
    case Form::Utf16BigEndian:
        return utf16ToUtf8(text, start.form == Form::Utf16BigEndian);
    case Form::Utf32:
        break;
    }
    return {};
}

std::vector<std::string> referenceLines(std::string_view file) {
    const std::string text = referenceText(file);
    const std::string_view content = text;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t cr = content.find('\r'); cr != std::string_view::npos;
         cr = content.find('\r', start)) {
        if (cr > start) {
            lines.emplace_back(content.substr(start, cr - start));
        }
        start = cr + 1;
        if (start < content.size() && content[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

LineOutcome referenceLine(std::string_view line, const LocaleMarks& marks, std::size_t keptLength) {
    const auto tokens = tokensOf(line);
    const std::size_t count = tokens.size();
    LineOutcome outcome;
    if (!startsLikeAnItemLine(tokens) || count == 2) {
        return outcome;
    }
    const auto kept = [keptLength](std::string_view token) {
        return token.size() <= keptLength;
    };
    if (!kept(tokens[1])) {
        outcome.messages.push_back(tooLong("het aantal", keptLength, marks));
        return outcome;
    }
    if (!isReceiptNumber(tokens[1], marks)) {
        return outcome;
    }
    const std::string_view price = tokens[count - 2];
    const std::string_view amount = tokens[count - 1];
    const std::string article = shownArticle(tokens[2], keptLength);
    if ((kept(price) && !isReceiptNumber(price, marks)) ||
        (kept(amount) && !isReceiptNumber(amount, marks))) {
        outcome.messages.push_back("Error, geen productprijs: " + article);
        return outcome;
    }
    if (!kept(price) || !kept(amount)) {
        outcome.messages.push_back(
            tooLong("de prijs of het bedrag bij " + article, keptLength, marks));
        return outcome;
    }
    const double quantity = std::nearbyint(*receiptNumber(tokens[1], marks));
    const double unitPrice = *receiptNumber(price, marks);
    const double lineAmount = *receiptNumber(amount, marks);
    // Infinite bounds still compare rightly: the exact product lies beyond every double.
    const double low = quantity * (unitPrice - TOLERANCE);
    const double high = quantity * (unitPrice + TOLERANCE);
    if (lineAmount < std::min(low, high) || lineAmount > std::max(low, high)) {
        outcome.messages.push_back(priceMessage(quantity, unitPrice, lineAmount, marks));
    }
    outcome.added = lineAmount;
    return outcome;
}

ReceiptOutcome referenceReceipt(std::string_view file, const LocaleMarks& marks,
                                std::size_t keptLength) {
    ReceiptOutcome outcome;
    if (!referenceReads(file)) {
        outcome.notRead = true;
        outcome.messages.emplace_back("BON.TXT is opgeslagen als UTF-32 en kan zo niet gelezen "
                                      "worden. Sla BON.TXT op als UTF-8 of ANSI en druk opnieuw "
                                      "op de knop.");
        return outcome;
    }
    const std::string text = referenceText(file);
    const std::string_view content = text;
    for (const auto& line : referenceLines(file)) {
        LineOutcome lineOutcome = referenceLine(line, marks, keptLength);
        outcome.messages.insert(outcome.messages.end(), lineOutcome.messages.begin(),
                                lineOutcome.messages.end());
        if (lineOutcome.added && !outcome.sumOutOfRange) {
            const double sum = outcome.sum + *lineOutcome.added;
            if (std::isfinite(sum)) {
                outcome.sum = sum;
            } else {
                outcome.sumOutOfRange = true;
            }
        }
    }
    // What follows the last CR (and an LF right after it) is never a line;
    // its pieces between LFs are looked at as lines once more.
    const std::size_t lastCr = content.rfind('\r');
    std::string_view rest = lastCr == std::string_view::npos ? content : content.substr(lastCr + 1);
    if (lastCr != std::string_view::npos && rest.starts_with('\n')) {
        rest.remove_prefix(1);
    }
    const bool lfInRest = rest.find('\n') != std::string_view::npos;
    std::uint64_t lost = 0;
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        const auto tokens = tokensOf(rest.substr(0, lf));
        if (startsLikeAnItemLine(tokens) && tokens[1].size() <= keptLength &&
            isReceiptNumber(tokens[1], marks)) {
            ++lost;
        }
        rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
    }
    if (lost > 0 && !lfInRest) {
        outcome.messages.emplace_back(
            "De laatste regel van BON.TXT is niet meegeteld, want er staat geen Enter achter. "
            "Zet een Enter aan het eind van de laatste regel, sla BON.TXT op en druk opnieuw op "
            "de knop.");
    } else if (lost > 0) {
        const auto crs = static_cast<double>(std::ranges::count(content, '\r'));
        std::string message = formatNumber(static_cast<double>(lost), marks);
        message += lost == 1 ? " artikelregel is niet meegeteld: "
                             : " artikelregels zijn niet meegeteld: ";
        message += crs == 0 ? std::string("de regels in BON.TXT hebben geen Windows-regeleinden "
                                          "(CR LF).")
                            : "na regel " + formatNumber(crs, marks) +
                                  " heeft BON.TXT geen Windows-regeleinden (CR LF) meer.";
        outcome.messages.push_back(message + " Sla BON.TXT op met Windows-regeleinden (CR LF) en "
                                             "druk opnieuw op de knop.");
    }
    if (outcome.sumOutOfRange) {
        outcome.messages.push_back("Totaalbedrag van BON.TXT te groot.");
    }
    return outcome;
}

} // namespace velmarok::reference
