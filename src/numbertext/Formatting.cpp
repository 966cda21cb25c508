#include "numbertext/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace velmarok {
namespace {

// Below this exponent and from the next one on, formatNumber writes an exponent.
constexpr int SMALLEST_FIXED_EXPONENT = -4;
constexpr int FIRST_EXPONENT_FORM = 15;
constexpr int SIGNIFICANT_DIGITS = 15;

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

} // namespace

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

} // namespace velmarok
