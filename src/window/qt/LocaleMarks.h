#pragma once

// The decimal separator and digit-grouping mark of a Qt locale, as the UTF-8
// marks that the number conversions take.

#include "numbertext/NumberText.h"

#include <QLocale>

namespace velmarok {

LocaleMarks localeMarks(const QLocale& locale);

} // namespace velmarok
