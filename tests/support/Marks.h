#pragma once

// The locale marks the number tests run under.

#include "numbertext/NumberText.h"

namespace velmarok::test {

inline const LocaleMarks DUTCH{",", "."};
inline const LocaleMarks ENGLISH{".", ","};
inline const LocaleMarks FRENCH{",", "\u202F"};
inline const LocaleMarks SWISS{".", "\u2019"};
inline const LocaleMarks UNGROUPED{",", ""};

} // namespace velmarok::test
