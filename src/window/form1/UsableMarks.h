#pragma once

// The marks the program reads and writes amounts with, chosen once from what
// the platform hands over, so that every amount the program writes reads back
// as itself.
//
// A decimal mark is unusable when it is empty, equals the grouping mark, or
// holds a character that a number text can hold without it: a digit, a sign,
// an exponent letter or a blank. A grouping mark that holds a digit, a sign
// or an exponent letter cannot group without changing what a number means
// ("1e5" would be 15); it is dropped, and numbers are then read without
// grouping. A pair whose decimal mark is unusable gives way to the locale's
// own marks without the user's changes, and where those are unusable too, to
// the Dutch marks.

#include "numbertext/NumberText.h"

#include <optional>
#include <string_view>

namespace velmarok::form1 {

// The marks of the locale the program was made for.
inline const LocaleMarks DUTCH_MARKS{",", "."};

bool isUsableDecimalMark(std::string_view decimal, std::string_view grouping);
bool isUsableGroupingMark(std::string_view grouping);

// The pair as the program would run with it: the grouping mark kept or
// dropped; none when its decimal mark is unusable.
std::optional<LocaleMarks> usableMarks(const LocaleMarks& marks);

// userMarks: the locale's marks with whatever the user changed in them;
// localeDefaults: the same locale's marks as it defines them.
LocaleMarks marksToRunWith(const LocaleMarks& userMarks, const LocaleMarks& localeDefaults);

} // namespace velmarok::form1
