#pragma once

// The one place where texts become amounts and amounts become texts.
//
// Every conversion follows the decimal separator and grouping mark that the
// caller passes in (the user's locale, read by the window); nothing here
// depends on the C library's global locale. A failing conversion gives no
// value and says why. The checked arithmetic keeps infinities and NaNs out
// of every amount: a result that is not a finite double is an Overflow.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace velmarok {

// UTF-8 marks of the user's locale; either may be several bytes, and the
// grouping mark may be empty (then no grouping is accepted).
struct LocaleMarks {
    std::string decimal;
    std::string grouping;
};

enum class NumberError { NotANumber, Overflow };

template <typename T> using Number = std::expected<T, NumberError>;

bool isNumber(std::string_view text, const LocaleMarks& marks);
Number<double> toDouble(std::string_view text, const LocaleMarks& marks);
Number<std::int16_t> toInt16(std::string_view text, const LocaleMarks& marks);

// The nearest whole number, an exact half going to the even neighbour: the
// rounding that toInt16 applies before its range test.
double roundToWhole(double value);

// The nearest multiple of 0.01 by the exact value of the double, an exact
// half going to the even count of hundredths.
double roundTo2(double value);

// At most 15 significant digits, no grouping marks, the locale's decimal
// separator; magnitudes from 1e15 and below 1e-4 in exponent form (1,5E+20).
// Every text written here is read back by toDouble.
std::string formatNumber(double value, const LocaleMarks& marks);

Number<double> checkedAdd(double a, double b);
Number<double> checkedSubtract(double a, double b);
Number<double> checkedMultiply(double a, double b);

} // namespace velmarok
