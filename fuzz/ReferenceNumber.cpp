#include "ReferenceNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace velmarok::fuzz {

namespace {

const std::string NO_BREAK_SPACE = "\u00A0";
const std::string NARROW_NO_BREAK_SPACE = "\u202F";
const std::string RIGHT_SINGLE_QUOTE = "\u2019";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of a grouping mark at the start of rest, 0 when there is none.
// Where the locale groups with a no-break space, any of the three spaces
// groups, as people type a plain one; where it groups with a right single
// quote, a typed apostrophe groups too, unless the apostrophe begins the
// decimal mark.
std::size_t groupingLength(std::string_view rest, const LocaleMarks& marks) {
    if (marks.grouping.empty()) {
        return 0;
    }
    std::vector<std::string_view> accepted = {marks.grouping};
    if (marks.grouping == NO_BREAK_SPACE || marks.grouping == NARROW_NO_BREAK_SPACE) {
        accepted = {" ", NO_BREAK_SPACE, NARROW_NO_BREAK_SPACE};
    }
    if (marks.grouping == RIGHT_SINGLE_QUOTE && !marks.decimal.starts_with('\'')) {
        accepted = {RIGHT_SINGLE_QUOTE, "'"};
    }
    for (const std::string_view mark : accepted) {
        if (rest.starts_with(mark)) {
            return mark.size();
        }
    }
    return 0;
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct DecimalParts {
    bool negative = false;
    std::string whole;
    std::string fraction;
    bool exponentNegative = false;
    std::string exponent;
};

// Splits the text into its parts, or gives nothing when it is no number.
bool splitNumber(std::string_view text, const LocaleMarks& marks, DecimalParts& parts) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        parts.negative = text[at] == '-';
        ++at;
    }
    while (at < text.size()) {
        if (isDigit(text[at])) {
            parts.whole += text[at++];
            continue;
        }
        const std::size_t mark = groupingLength(text.substr(at), marks);
        if (mark == 0 || parts.whole.empty() || !isDigit(text[at - 1]) ||
            at + mark >= text.size() || !isDigit(text[at + mark])) {
            break;
        }
        at += mark;
    }
    if (text.substr(at).starts_with(marks.decimal)) {
        at += marks.decimal.size();
        while (at < text.size() && isDigit(text[at])) {
            parts.fraction += text[at++];
        }
    }
    if (parts.whole.empty() && parts.fraction.empty()) {
        return false;
    }
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            parts.exponentNegative = text[at] == '-';
            ++at;
        }
        while (at < text.size() && isDigit(text[at])) {
            parts.exponent += text[at++];
        }
        if (parts.exponent.empty()) {
            return false;
        }
    }
    return at == text.size();
}

// The decimal exponent of the first non-zero digit; meaningful only when
// there is one.
long leadingExponent(const DecimalParts& parts, long exponent) {
    const auto firstWhole = parts.whole.find_first_not_of('0');
    if (firstWhole != std::string::npos) {
        return exponent + static_cast<long>(parts.whole.size() - firstWhole) - 1;
    }
    return exponent - static_cast<long>(parts.fraction.find_first_not_of('0')) - 1;
}

// A 15-digit decimal: the digits d.dddddddddddddd and the exponent of the first.
struct Rounded {
    std::string digits;
    int exponent = 0;
};

Rounded fromScientific(std::string_view written) {
    const auto e = written.find('e');
    Rounded rounded;
    rounded.digits = std::string(written.substr(0, 1)) + std::string(written.substr(2, 14));
    std::from_chars(written.data() + e + 1 + (written[e + 1] == '+'),
                    written.data() + written.size(), rounded.exponent);
    return rounded;
}

Rounded roundTo15(double magnitude) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, 14)
                         .ptr;
    return fromScientific({buffer.data(), end});
}

// When |value| lies exactly halfway between two 15-digit decimals, the lower one.
std::optional<Rounded> halfwayBelow(double magnitude) {
    std::array<char, 32> sixteen{};
    auto end = std::to_chars(sixteen.data(), sixteen.data() + sixteen.size(), magnitude,
                             std::chars_format::scientific, 15)
                   .ptr;
    const std::string_view rounded16(sixteen.data(), end);
    if (rounded16[rounded16.find('e') - 1] != '5') {
        return std::nullopt;
    }
    // The exact expansion of a double has at most 767 significant digits.
    std::array<char, 820> buffer{};
    end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                        std::chars_format::scientific, 800)
              .ptr;
    const std::string_view exact(buffer.data(), end);
    // "d." and 14 digits: the 16th significant digit stands at index 16.
    const auto e = exact.find('e');
    if (exact[16] != '5' || exact.substr(17, e - 17).find_first_not_of('0') != std::string::npos) {
        return std::nullopt;
    }
    return fromScientific(exact);
}

// The next 15-digit decimal away from zero.
Rounded stepUp(Rounded rounded) {
    auto& digits = rounded.digits;
    auto at = digits.size();
    while (at > 0 && digits[at - 1] == '9') {
        digits[--at] = '0';
    }
    if (at == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++rounded.exponent;
    } else {
        ++digits[at - 1];
    }
    return rounded;
}

bool overflows(const Rounded& rounded) {
    const std::string text = rounded.digits + "e" + std::to_string(rounded.exponent - 14);
    double value = 0;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec ==
           std::errc::result_out_of_range;
}

std::string render(bool negative, Rounded rounded, const LocaleMarks& marks) {
    std::string digits = rounded.digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = rounded.exponent;
    std::string text = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) {
            text += marks.decimal + digits.substr(1);
        }
        text += exponent < 0 ? "E-" : "E+";
        return text + std::to_string(std::abs(exponent));
    }
    if (exponent < 0) {
        return text + "0" + marks.decimal + std::string(-exponent - 1, '0') + digits;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        return text + digits + std::string(wholeDigits - digits.size(), '0');
    }
    return text + digits.substr(0, wholeDigits) + marks.decimal + digits.substr(wholeDigits);
}

// Whether the number of these parts lies above the largest double: the digits
// with the decimal point moved by the exponent, their whole part against the
// largest double written out in full, then any fraction digit beyond it.
bool aboveLargestDouble(const DecimalParts& parts, long exponent) {
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                      std::numeric_limits<double>::max(), std::chars_format::fixed, 0)
            .ptr;
    const std::string_view largest(buffer.data(), written);
    std::string digits = parts.whole + parts.fraction;
    long point = static_cast<long>(parts.whole.size()) + exponent;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    const auto wholeDigits = static_cast<std::size_t>(point);
    if (digits.size() < wholeDigits) {
        digits.append(wholeDigits - digits.size(), '0');
    }
    std::string whole = digits.substr(0, wholeDigits);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() != largest.size()) {
        return whole.size() > largest.size();
    }
    const bool fractionLeft = digits.find_first_not_of('0', wholeDigits) != std::string::npos;
    return whole > largest || (whole == largest && fractionLeft);
}

} // namespace

Number<double> referenceToDouble(std::string_view text, const LocaleMarks& marks) {
    DecimalParts parts;
    if (!splitNumber(trimBlanks(text), marks, parts)) {
        return std::unexpected(NumberError::NotANumber);
    }
    // With inputs of a few thousand digits, every exponent of more than seven
    // digits means the same: out of range.
    const std::string_view digits =
        std::string_view(parts.exponent)
            .substr(std::min(parts.exponent.find_first_not_of('0'), parts.exponent.size()));
    long exponent = digits.size() > 7 ? 9'999'999 : std::atol(std::string(digits).c_str());
    exponent = parts.exponentNegative ? -exponent : exponent;
    const std::string plain =
        std::string(parts.negative ? "-" : "") + (parts.whole.empty() ? "0" : parts.whole) + "." +
        (parts.fraction.empty() ? "0" : parts.fraction) + "e" + std::to_string(exponent);
    double value = 0;
    const auto read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        if (leadingExponent(parts, exponent) >= 0) {
            return std::unexpected(NumberError::Overflow);
        }
        return parts.negative ? -0.0 : 0.0;
    }
    if (std::fabs(value) == std::numeric_limits<double>::max() &&
        aboveLargestDouble(parts, exponent)) {
        return std::unexpected(NumberError::Overflow);
    }
    return value;
}

std::vector<std::string> referenceFormats(double value, const LocaleMarks& marks) {
    if (value == 0) {
        return {"0"};
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const Rounded rounded = roundTo15(magnitude);
    if (overflows(rounded)) {
        return {render(negative, {"179769313486231", 308}, marks)};
    }
    const auto below = halfwayBelow(magnitude);
    if (!below) {
        return {render(negative, rounded, marks)};
    }
    std::vector<std::string> texts = {render(negative, *below, marks)};
    if (const Rounded above = stepUp(*below); !overflows(above)) {
        texts.push_back(render(negative, above, marks));
    }
    return texts;
}

double referenceRoundTo2(double value) {
    if (!(std::fabs(value) < 1e15)) {
        return value;
    }
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, 2)
                         .ptr;
    double rounded = 0;
    std::from_chars(buffer.data(), end, rounded);
    return rounded;
}

} // namespace velmarok::fuzz
