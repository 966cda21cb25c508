#include "numbertext/NumberReader.h"

#include "text/Utf8.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <system_error>

namespace velmarok {
namespace {

constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";
constexpr std::string_view RIGHT_SINGLE_QUOTATION_MARK = "\u2019";

// What a byte may begin, in NumberReader's table: a grouping form (its index
// + 1) and the decimal mark.
constexpr std::uint8_t GROUPING_FORM = 0b0111;
constexpr std::uint8_t DECIMAL_MARK = 0b1000;

// A text of at most this many digits and marks is a whole number below 2^53
// divided by a power of ten up to 10^15, and doubles hold both exactly.
constexpr std::ptrdiff_t LONGEST_EXACT_TEXT = 15;
using reading::EXACT_POWERS_OF_TEN;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A one-byte mark that readCommonAmount can tell from the rest of a number.
bool isPlainMark(std::string_view mark) {
    return mark.size() == 1 && !isDigit(mark[0]) && mark[0] != '-' && mark[0] != '+' &&
           mark[0] != ' ';
}

// Whether the text from at on holds mark, whose first byte stands at at.
bool restOfMarkAt(std::string_view mark, const char* at, const char* end) {
    if (static_cast<std::size_t>(end - at) < mark.size()) {
        return false;
    }
    for (std::size_t i = 1; i < mark.size(); ++i) {
        if (at[i] != mark[i]) {
            return false;
        }
    }
    return true;
}

// Adds the digits from at on to digits; gives where they end.
const char* appendDigits(const char* at, const char* end, std::uint64_t& digits) {
    for (; at < end; ++at) {
        const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
        if (digit > 9) {
            break;
        }
        digits = digits * 10 + digit;
    }
    return at;
}

// An exponent as a number text may end with: "E" or "e", a sign or none, digits.
bool isExponent(std::string_view text) {
    if (text.empty() || (text.front() != 'E' && text.front() != 'e')) {
        return false;
    }
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

// The power of ten of the first digit that is not 0, in a number of these
// whole and fraction digits and this exponent (one below the last fraction
// digit where every digit is 0).
std::int64_t leadingPower(std::string_view whole, std::string_view fraction,
                          std::int64_t exponent) {
    if (const std::size_t first = whole.find_first_not_of('0'); first != std::string_view::npos) {
        return exponent + static_cast<std::int64_t>(whole.size() - first) - 1;
    }
    const std::size_t zeros = std::min(fraction.find_first_not_of('0'), fraction.size());
    return exponent - static_cast<std::int64_t>(zeros) - 1;
}

// The exact value of the largest double, (2 - 2^-52) x 2^1023, and the power
// of ten of its first digit.
constexpr std::string_view LARGEST_DOUBLE_DIGITS =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
    "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
    "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
    "168738177180919299881250404026184124858368";
constexpr std::int64_t LARGEST_DOUBLE_POWER = 308;
static_assert(LARGEST_DOUBLE_DIGITS.size() == LARGEST_DOUBLE_POWER + 1);

// Whether a number that rounds to the largest double lies above it. Up to
// half a unit of its last place above, rounding to nearest still gives it,
// yet such a number is beyond the double range. Its significant digits,
// without the zeros around them, are compared with the largest double's at
// the same power of ten.
bool beyondLargestDouble(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    const std::int64_t power = leadingPower(whole, fraction, exponent);
    if (power != LARGEST_DOUBLE_POWER) {
        return power > LARGEST_DOUBLE_POWER;
    }
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    digits.append(whole).append(fraction);
    digits.erase(digits.find_last_not_of('0') + 1);
    digits.erase(0, digits.find_first_not_of('0'));
    return std::string_view(digits) > LARGEST_DOUBLE_DIGITS;
}

// The exponent's value, held at a billion at most: beyond the digits of any
// text that is read, every larger exponent means the same.
std::int64_t exponentOf(std::string_view exponent) {
    constexpr std::int64_t EXPONENT_CEILING = 1'000'000'000;
    if (exponent.empty()) {
        return 0;
    }
    exponent.remove_prefix(1);
    const bool negative = exponent.front() == '-';
    if (exponent.front() == '-' || exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (const char digit : exponent) {
        value = std::min(EXPONENT_CEILING, value * 10 + (digit - '0'));
    }
    return negative ? -value : value;
}

} // namespace

NumberReader::NumberReader(const LocaleMarks& marks, CodePageForms codePageForms)
    : decimal_(marks.decimal) {
    std::size_t formCount = 0;
    if (marks.grouping == NO_BREAK_SPACE || marks.grouping == NARROW_NO_BREAK_SPACE) {
        // People type a plain blank for a no-break space, and the two
        // no-break spaces look alike.
        groupings_ = {" ", std::string(NO_BREAK_SPACE), std::string(NARROW_NO_BREAK_SPACE)};
        formCount = 3;
    } else if (marks.grouping == RIGHT_SINGLE_QUOTATION_MARK && !marks.decimal.starts_with('\'')) {
        // People type an apostrophe for it; not where the apostrophe is the
        // decimal mark, as then 1'5 would read as 15.
        groupings_ = {std::string(RIGHT_SINGLE_QUOTATION_MARK), "'"};
        formCount = 2;
    } else if (!marks.grouping.empty()) {
        groupings_[0] = marks.grouping;
        formCount = 1;
    }
    // A receipt saved in Windows-1252 holds the one-byte form of each mark.
    if (codePageForms == CodePageForms::Windows1252) {
        const std::size_t utf8Forms = formCount;
        for (std::size_t form = 0; form < utf8Forms; ++form) {
            const std::optional<char32_t> point = utf8CodePoint(groupings_[form]);
            const std::optional<char> byte = point ? windows1252Byte(*point) : std::nullopt;
            const bool taken = std::ranges::any_of(
                std::span(groupings_).first(formCount),
                [&](const std::string& other) { return other.front() == byte; });
            if (byte && !taken && !decimal_.starts_with(*byte) && formCount < groupings_.size()) {
                groupings_[formCount++] = std::string(1, *byte);
            }
        }
    }
    for (std::size_t form = 0; form < formCount; ++form) {
        marksStartingWith_[static_cast<unsigned char>(groupings_[form].front())] =
            static_cast<std::uint8_t>(form + 1);
    }
    if (!decimal_.empty()) {
        marksStartingWith_[static_cast<unsigned char>(decimal_.front())] |= DECIMAL_MARK;
    }
    grouped_ = formCount == 1;
    commonAmounts_ =
        isPlainMark(decimal_) &&
        (formCount == 0 || (grouped_ && isPlainMark(groupings_[0]) && groupings_[0] != decimal_));
    decimalByte_ = commonAmounts_ ? decimal_[0] : '\0';
    // Without a grouping mark, the byte looked for in its place is the
    // decimal mark, which stands there in no common amount.
    groupingByte_ = commonAmounts_ && grouped_ ? groupings_[0][0] : decimalByte_;
    commonDigits_.fill({NO_LAYOUT, NO_LAYOUT});
    for (std::size_t length = 3; length <= 16 && commonAmounts_; ++length) {
        // Every byte but the decimal mark's is a digit.
        const std::uint32_t ungrouped = (0xFFFFU << (16 - length) & 0xFFFFU) & ~(1U << 13);
        commonDigits_[length][0] = length - 1 <= SHORT_WHOLE_DIGITS ? ungrouped : NO_LAYOUT;
        // The grouping byte in the grouping mark's place: before a short
        // amount it changes nothing, as its first byte it makes no amount,
        // and further in it is the grouping mark.
        if (length < 7) {
            commonDigits_[length][1] = ungrouped;
        } else if (length == 7 || !grouped_ || length - 2 > SHORT_WHOLE_DIGITS) {
            commonDigits_[length][1] = NO_LAYOUT;
        } else {
            commonDigits_[length][1] = ungrouped & ~(1U << 9);
        }
    }
}

bool NumberReader::isNumber(std::string_view text) const {
    return toDouble(text).has_value();
}

// Reads blanks, the sign, the whole digits with their grouping marks and the
// fraction. A number of at most 15 digits and marks that ends there reads by
// one division; any other text goes on to readLongNumber.
[[gnu::noinline]] Number<double> NumberReader::toDouble(std::string_view text) const {
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end && *at == ' ') {
        ++at;
    }
    if (at == end) {
        return std::unexpected(NumberError::NotANumber);
    }
    // The first byte is no blank, so this stops there at the latest.
    while (end[-1] == ' ') {
        --end;
    }
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+') {
        ++at;
    }

    std::uint64_t digits = 0;
    const char* const wholeStart = at;
    const char* wholeEnd = nullptr;
    const char* fractionStart = nullptr;
    at = appendDigits(at, end, digits);
    // Where the digits stop stands a grouping mark with more whole digits, or
    // the decimal mark with the fraction, or the end of what is read here.
    while (true) {
        wholeEnd = at;
        fractionStart = at;
        if (at == end) {
            break;
        }
        const std::uint8_t marks = marksStartingWith_[static_cast<unsigned char>(*at)];
        // A grouping mark counts only where a whole digit stands on each side.
        if (const std::size_t form = marks & GROUPING_FORM; form != 0 && at != wholeStart) {
            const std::string& grouping = groupings_[form - 1];
            if (restOfMarkAt(grouping, at, end) &&
                static_cast<std::size_t>(end - at) > grouping.size() &&
                isDigit(at[grouping.size()])) {
                at = appendDigits(at + grouping.size(), end, digits);
                continue;
            }
        }
        if ((marks & DECIMAL_MARK) != 0 && restOfMarkAt(decimal_, at, end)) {
            fractionStart = at + decimal_.size();
            at = appendDigits(fractionStart, end, digits);
        }
        break;
    }
    if (wholeEnd == wholeStart && at == fractionStart) {
        return std::unexpected(NumberError::NotANumber);
    }
    if (at == end && end - wholeStart <= LONGEST_EXACT_TEXT) {
        // Both operands are exact doubles, so the division rounds once, to
        // the double nearest to the number.
        const double value = static_cast<double>(static_cast<std::int64_t>(digits)) /
                             EXACT_POWERS_OF_TEN[at - fractionStart];
        return negative ? -value : value;
    }
    return readLongNumber(negative, {wholeStart, wholeEnd}, {fractionStart, at}, {at, end});
}

// A number of more digits and marks than one exact division reads, or
// followed by more text, which must be an exponent: its parts in the form
// std::from_chars reads ("-1234.5e+3"). A result out of range is an Overflow
// when the number is at least 1, and a zero when it lies below the smallest
// double; so is a number above the largest double that rounds down to it.
// Such texts are rare, so this stays apart from the short path that every
// amount of a receipt takes, and only those read as the largest double are
// compared digit by digit.
[[gnu::noinline]] Number<double> NumberReader::readLongNumber(bool negative, std::string_view whole,
                                                              std::string_view fraction,
                                                              std::string_view exponent) const {
    if (!exponent.empty() && !isExponent(exponent)) {
        return std::unexpected(NumberError::NotANumber);
    }
    std::string plain;
    plain.reserve(whole.size() + fraction.size() + exponent.size() + 3);
    if (negative) {
        plain += '-';
    }
    const std::size_t wholeDigitsStart = plain.size();
    const char* const wholeEnd = whole.data() + whole.size();
    for (const char* at = whole.data(); at < wholeEnd;) {
        if (isDigit(*at)) {
            plain += *at++;
        } else {
            // Between whole digits stand only grouping marks, each one whole.
            const std::size_t form =
                marksStartingWith_[static_cast<unsigned char>(*at)] & GROUPING_FORM;
            at += groupings_[form - 1].size();
        }
    }
    if (whole.empty()) {
        plain += '0';
    }
    const std::size_t wholeDigitCount = plain.size() - wholeDigitsStart;
    if (!fraction.empty()) {
        plain += '.';
        plain += fraction;
    }
    if (!exponent.empty()) {
        plain += 'e';
        plain += exponent.substr(1);
    }

    double value = 0;
    const char* const begin = plain.data();
    const char* const end = begin + plain.size();
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    const auto wholeDigits = std::string_view(plain).substr(wholeDigitsStart, wholeDigitCount);
    if (error == std::errc::result_out_of_range) {
        if (leadingPower(wholeDigits, fraction, exponentOf(exponent)) >= 0) {
            return std::unexpected(NumberError::Overflow);
        }
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        return std::unexpected(NumberError::Overflow);
    }
    if (std::fabs(value) == std::numeric_limits<double>::max() &&
        beyondLargestDouble(wholeDigits, fraction, exponentOf(exponent))) {
        return std::unexpected(NumberError::Overflow);
    }
    return value;
}

Number<std::int16_t> NumberReader::toInt16(std::string_view text) const {
    const Number<double> value = toDouble(text);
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

bool isNumber(std::string_view text, const LocaleMarks& marks) {
    return NumberReader(marks).isNumber(text);
}

Number<double> toDouble(std::string_view text, const LocaleMarks& marks) {
    return NumberReader(marks).toDouble(text);
}

Number<std::int16_t> toInt16(std::string_view text, const LocaleMarks& marks) {
    return NumberReader(marks).toInt16(text);
}

} // namespace velmarok
