#pragma once

// Plain, slow readings of the number-text rules that the harnesses hold
// NumberText against. They share no code with NumberText: the decimal work
// is left to std::from_chars and std::to_chars in the C locale.

#include "numbertext/NumberText.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmarok::fuzz {

// What toDouble must give: blanks around, a sign, whole digits with grouping
// marks between two of them, the decimal mark with fraction digits (one side
// may lack digits), an exponent; beyond the largest double an Overflow, also
// where rounding to nearest would give the largest double, below the
// smallest a zero.
Number<double> referenceToDouble(std::string_view text, const LocaleMarks& marks);

// The texts formatNumber may write for a finite value: the value rounded to
// 15 significant digits, written plainly or, from 1e15 and below 1e-4, as
// "1,5E+20". Two texts when the value lies exactly halfway between two such
// roundings; a value whose rounding lies beyond the largest double is cut to
// 1,79769313486231E+308 so that it still reads back.
std::vector<std::string> referenceFormats(double value, const LocaleMarks& marks);

// The multiple of 0.01 nearest to the exact value, halves to the even count
// of hundredths; magnitudes from 1e15 come back unchanged.
double referenceRoundTo2(double value);

} // namespace velmarok::fuzz
