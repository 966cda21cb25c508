#pragma once

// The decimal separator and digit-grouping mark of the user's locale, with
// the user's own overrides of either, as the UTF-8 marks that the number
// conversions take.

#include "numbertext/NumberText.h"

namespace velmarok::win32 {

LocaleMarks userLocaleMarks();
// The same marks as the locale defines them, without the user's overrides.
LocaleMarks userLocaleDefaultMarks();

} // namespace velmarok::win32
