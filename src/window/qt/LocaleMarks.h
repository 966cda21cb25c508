#pragma once

// The decimal separator and digit-grouping mark of the user's locale, as the
// UTF-8 marks that the number conversions take.
//
// Qt's locale data names the marks of the locale the environment names
// (LC_ALL, LC_NUMERIC, LANG). Where Qt does not know that locale, it would
// fall back to its "C" locale, a decimal point, and read a Dutch receipt a
// hundred times too large; the C library's data for the locale (LC_NUMERIC)
// names them then. Either way the pair goes through the check of usable marks.

#include "numbertext/NumberText.h"

#include <QLocale>

#include <optional>

namespace velmarok {

LocaleMarks localeMarks(const QLocale& locale);

// The C library's marks of the locale named localeName ("" for the one the
// environment names), converted from the locale's character set; none when
// the C library does not have the locale.
std::optional<LocaleMarks> cLibraryMarks(const char* localeName);

// What the program runs with under the locale that Qt knows as qtLocale and
// the C library as cLocaleName.
LocaleMarks marksOfLocale(const QLocale& qtLocale, const char* cLocaleName);

// The marks of the locale the environment names.
LocaleMarks systemMarks();

} // namespace velmarok
