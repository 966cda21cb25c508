#pragma once

// The locale marks that tests, fuzzing harnesses and benchmarks run under.

#include "numbertext/NumberText.h"

namespace velmarok::test {

// The Netherlands: a decimal comma, points between thousands.
inline const LocaleMarks DUTCH{",", "."};
inline const LocaleMarks ENGLISH{".", ","};
// Narrow no-break spaces between thousands.
inline const LocaleMarks FRENCH{",", "\u202F"};
// Plain no-break spaces between thousands.
inline const LocaleMarks NO_BREAK_SPACE_GROUPED{",", "\u00A0"};
inline const LocaleMarks SWISS{".", "\u2019"};
inline const LocaleMarks UNGROUPED{",", ""};
inline const LocaleMarks POINT_UNGROUPED{".", ""};
// A typed apostrophe is the decimal mark here, so it must not group.
inline const LocaleMarks APOSTROPHE_DECIMAL{"'", "\u2019"};
// Two-byte marks: the Arabic decimal and thousands separators.
inline const LocaleMarks ARABIC{"\u066B", "\u066C"};

} // namespace velmarok::test
