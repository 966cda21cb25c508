#include "numbertext/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace velmarok {
namespace {

constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";

// Below this exponent and from the next one on, formatNumber writes an exponent.
constexpr int SMALLEST_FIXED_EXPONENT = -4;
constexpr int FIRST_EXPONENT_FORM = 15;
constexpr int SIGNIFICANT_DIGITS = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWith(std::string_view text, std::size_t at, std::string_view mark) {
    return !mark.empty() && text.substr(at).starts_with(mark);
}

// The length of the grouping mark at position at, or 0 when none stands there.
// Where the locale groups with a no-break space, people type a plain blank, so
// a blank and both no-break spaces all count as the mark.
std::size_t groupingMarkAt(std::string_view text, std::size_t at, const LocaleMarks& marks) {
    if (marks.grouping == NO_BREAK_SPACE || marks.grouping == NARROW_NO_BREAK_SPACE) {
        if (text[at] == ' ') {
            return 1;
        }
        for (const std::string_view space : {NO_BREAK_SPACE, NARROW_NO_BREAK_SPACE}) {
            if (startsWith(text, at, space)) {
                return space.size();
            }
        }
        return 0;
    }
    return startsWith(text, at, marks.grouping) ? marks.grouping.size() : 0;
}

// A number text brought into the form std::from_chars reads ("-1234.5e+3"),
// with what is needed to tell an overflow from an underflow.
struct PlainNumber {
    std::string text;
    std::int64_t wholeSignificantDigits = 0; // whole-part digits after the leading zeros
    std::int64_t leadingFractionZeros = 0;   // zeros before the first nonzero fraction digit
    std::int64_t exponent = 0;               // saturated; only its size class matters
};

// The decimal exponent of the number's first significant digit, for a number
// that is not zero.
std::int64_t magnitudeOf(const PlainNumber& number) {
    const std::int64_t firstDigit = number.wholeSignificantDigits > 0
                                        ? number.wholeSignificantDigits - 1
                                        : -(number.leadingFractionZeros + 1);
    return firstDigit + number.exponent;
}

std::expected<PlainNumber, NumberError> plainNumberOf(std::string_view text,
                                                      const LocaleMarks& marks) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::unexpected(NumberError::NotANumber);
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    PlainNumber number;
    number.text.reserve(text.size());
    std::size_t at = 0;
    if (text[at] == '-' || text[at] == '+') {
        if (text[at] == '-') {
            number.text += '-';
        }
        ++at;
    }

    std::int64_t digits = 0;
    while (at < text.size()) {
        if (isDigit(text[at])) {
            if (number.wholeSignificantDigits > 0 || text[at] != '0') {
                ++number.wholeSignificantDigits;
            }
            number.text += text[at++];
            ++digits;
            continue;
        }
        const std::size_t mark = digits > 0 ? groupingMarkAt(text, at, marks) : 0;
        if (mark == 0 || at + mark >= text.size() || !isDigit(text[at + mark])) {
            break;
        }
        at += mark;
    }

    if (startsWith(text, at, marks.decimal)) {
        at += marks.decimal.size();
        if (digits == 0) {
            number.text += '0';
        }
        number.text += '.';
        bool significant = false;
        while (at < text.size() && isDigit(text[at])) {
            significant = significant || text[at] != '0';
            if (!significant) {
                ++number.leadingFractionZeros;
            }
            number.text += text[at++];
            ++digits;
        }
    }
    if (digits == 0) {
        return std::unexpected(NumberError::NotANumber);
    }

    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        number.text += 'e';
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            negative = text[at] == '-';
            number.text += text[at++];
        }
        const std::size_t exponentStart = at;
        constexpr std::int64_t EXPONENT_CEILING = 1'000'000'000;
        while (at < text.size() && isDigit(text[at])) {
            number.exponent = std::min(EXPONENT_CEILING, number.exponent * 10 + (text[at] - '0'));
            number.text += text[at++];
        }
        if (at == exponentStart) {
            return std::unexpected(NumberError::NotANumber);
        }
        if (negative) {
            number.exponent = -number.exponent;
        }
    }
    if (at != text.size()) {
        return std::unexpected(NumberError::NotANumber);
    }
    return number;
}

// The digits of a finite, nonzero magnitude rounded to 15 significant digits,
// trailing zeros dropped, and the decimal exponent of the first one.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};

SignificantDigits significantDigitsOf(double magnitude) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, SIGNIFICANT_DIGITS - 1);
    const std::string_view scientific(buffer.data(), written.ptr);
    const auto exponentMark = scientific.find('e');

    SignificantDigits result;
    result.digits += scientific[0];
    if (exponentMark > 1) {
        result.digits += scientific.substr(2, exponentMark - 2);
    }
    std::string_view exponentText = scientific.substr(exponentMark + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                    result.exponent);

    // Rounding the largest doubles to 15 digits passes the largest double,
    // which would not read back; stay one step below it instead.
    if (result.exponent == 308 && result.digits == "179769313486232") {
        result.digits = "179769313486231";
    }
    const auto lastNonZero = result.digits.find_last_not_of('0');
    result.digits.resize(lastNonZero + 1);
    return result;
}

// Most texts are a few digits with a one-byte decimal separator. A text of
// at most 15 digits and marks holds a whole number below 2^53 and needs a
// power of ten below 10^15, which doubles both hold exactly, so it reads as
// one correctly rounded division (Clinger's fast path), without building a
// copy and without checking the digits' count or value. Anything else is
// left to the full reader, which also decides whether a text is a number.
constexpr std::array<double, 15> EXACT_POWERS_OF_TEN = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
constexpr std::ptrdiff_t LONGEST_SHORT_DECIMAL = 15;

// Appends the digits from at on to mantissa; gives where they end.
const char* appendDigits(const char* at, const char* end, std::uint64_t& mantissa) {
    for (; at < end; ++at) {
        const std::uint64_t digit = static_cast<unsigned char>(*at) - std::uint64_t{'0'};
        if (digit >= 10) {
            break;
        }
        mantissa = mantissa * 10 + digit;
    }
    return at;
}

std::optional<double> readShortDecimal(std::string_view text, const LocaleMarks& marks) {
    if (marks.decimal.size() != 1 || marks.grouping.size() > 1) {
        return std::nullopt;
    }

    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end && *at == ' ') {
        ++at;
    }
    while (end > at && end[-1] == ' ') {
        --end;
    }
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+')) {
        ++at;
    }
    if (end - at > LONGEST_SHORT_DECIMAL) {
        return std::nullopt;
    }

    std::uint64_t mantissa = 0;
    const char* const wholeStart = at;
    at = appendDigits(at, end, mantissa);
    std::ptrdiff_t groupingMarks = 0;
    // The marks are read where they are needed, which keeps fewer values
    // live across the loops and the stack frame small.
    while (at < end && !marks.grouping.empty() && *at == marks.grouping.front() &&
           at > wholeStart && at + 1 < end && isDigit(at[1])) {
        ++groupingMarks;
        at = appendDigits(at + 1, end, mantissa);
    }
    const bool hasWholeDigits = at - wholeStart > groupingMarks;
    std::ptrdiff_t fractionDigits = 0;
    if (at < end && *at == marks.decimal.front()) {
        const char* const fractionStart = at + 1;
        at = appendDigits(fractionStart, end, mantissa);
        fractionDigits = at - fractionStart;
    }
    if (at != end || (!hasWholeDigits && fractionDigits == 0)) {
        return std::nullopt;
    }
    // The mantissa lies below 10^15, so the signed conversion is exact.
    const double value = static_cast<double>(static_cast<std::int64_t>(mantissa)) /
                         EXACT_POWERS_OF_TEN[fractionDigits];
    return negative ? -value : value;
}

// Kept out of line: inlined, its string would give every short decimal the
// stack frame of the full reader.
[[gnu::noinline]] Number<double> readAnyNumber(std::string_view text, const LocaleMarks& marks) {
    const auto number = plainNumberOf(text, marks);
    if (!number) {
        return std::unexpected(number.error());
    }
    double value = 0;
    const char* begin = number->text.data();
    const char* end = begin + number->text.size();
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (magnitudeOf(*number) >= 0) {
            return std::unexpected(NumberError::Overflow);
        }
        return number->text.front() == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        return std::unexpected(NumberError::Overflow);
    }
    return value;
}

} // namespace

Number<double> toDouble(std::string_view text, const LocaleMarks& marks) {
    if (const auto value = readShortDecimal(text, marks)) {
        return *value;
    }
    return readAnyNumber(text, marks);
}

bool isNumber(std::string_view text, const LocaleMarks& marks) {
    return toDouble(text, marks).has_value();
}

Number<std::int16_t> toInt16(std::string_view text, const LocaleMarks& marks) {
    const auto value = toDouble(text, marks);
    if (!value) {
        return std::unexpected(value.error());
    }
    const double whole = roundToWhole(*value);
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max()) {
        return std::unexpected(NumberError::Overflow);
    }
    return static_cast<std::int16_t>(whole);
}

double roundToWhole(double value) {
    // From 2^52 on every double is whole.
    constexpr double FIRST_WHOLE_ONLY = 4503599627370496.0;
    if (!(std::fabs(value) < FIRST_WHOLE_ONLY)) {
        return value;
    }
    const auto truncated = static_cast<std::int64_t>(value);
    // Most values are whole already; this also keeps the sign of a zero.
    if (static_cast<double>(truncated) == value) {
        return value;
    }
    const double rest = std::fabs(value - static_cast<double>(truncated)); // exact
    const std::int64_t away = value < 0 ? -1 : 1;
    if (rest > 0.5 || (rest == 0.5 && truncated % 2 != 0)) {
        return static_cast<double>(truncated + away);
    }
    return truncated == 0 ? std::copysign(0.0, value) : static_cast<double>(truncated);
}

double roundTo2(double value) {
    if (value == 0 || !std::isfinite(value)) {
        return value;
    }
    // value = mantissa * 2^exponent exactly, with a 53-bit mantissa; a
    // value whose exponent is not negative is whole and stays as it is.
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - binaryExponent;
    if (shift <= 0) {
        return value;
    }

    // hundredths = mantissa * 100 / 2^shift, rounded by its exact remainder.
    // mantissa * 100 stays below 2^60; from a shift of 62 on the value is
    // below a quarter of a hundredth and rounds to 0.
    std::uint64_t hundredths = 0;
    if (shift < 62) {
        const std::uint64_t scaled = mantissa * 100;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        hundredths = scaled >> shift;
        if (remainder > half || (remainder == half && (hundredths & 1) != 0)) {
            ++hundredths;
        }
    }
    if (hundredths == 0) {
        return 0.0;
    }

    // The nearest double to hundredths / 100, through its decimal text.
    std::array<char, 32> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), hundredths).ptr;
    std::string decimal(buffer.data(), end);
    if (decimal.size() < 3) {
        decimal.insert(0, 3 - decimal.size(), '0');
    }
    decimal.insert(decimal.size() - 2, 1, '.');
    double rounded = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), rounded);
    return std::copysign(rounded, value);
}

std::string formatNumber(double value, const LocaleMarks& marks) {
    if (value == 0) {
        return "0";
    }
    const auto [digits, exponent] = significantDigitsOf(std::fabs(value));
    std::string text = value < 0 ? "-" : "";

    if (exponent < SMALLEST_FIXED_EXPONENT || exponent >= FIRST_EXPONENT_FORM) {
        text += digits.front();
        if (digits.size() > 1) {
            text += marks.decimal;
            text += digits.substr(1);
        }
        text += exponent < 0 ? "E-" : "E+";
        text += std::to_string(std::abs(exponent));
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        text += digits.substr(0, wholeDigits);
        if (digits.size() < wholeDigits) {
            text.append(wholeDigits - digits.size(), '0');
        } else if (digits.size() > wholeDigits) {
            text += marks.decimal;
            text += digits.substr(wholeDigits);
        }
    } else {
        text += '0';
        text += marks.decimal;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

namespace {

Number<double> finiteOrOverflow(double result) {
    if (!std::isfinite(result)) {
        return std::unexpected(NumberError::Overflow);
    }
    return result;
}

} // namespace

Number<double> checkedAdd(double a, double b) {
    return finiteOrOverflow(a + b);
}
Number<double> checkedSubtract(double a, double b) {
    return finiteOrOverflow(a - b);
}
Number<double> checkedMultiply(double a, double b) {
    return finiteOrOverflow(a * b);
}

} // namespace velmarok
