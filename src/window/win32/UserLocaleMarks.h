#pragma once

// The decimal separator and digit-grouping mark that amounts are read and
// written with, from a Windows locale, as the UTF-8 marks that the number
// conversions take.

#include "numbertext/NumberText.h"

namespace velmarok::win32 {

// The marks of locale (a locale name, or LOCALE_NAME_USER_DEFAULT) with the
// user's own changes in the Region settings, which apply to the user's
// locale only.
LocaleMarks localeMarks(const wchar_t* locale);
// The same locale's marks as it defines them, without the user's changes.
LocaleMarks localeDefaultMarks(const wchar_t* locale);

// The marks that the program runs with under locale: the user's where an
// amount reads back under them, else the locale's own, else the Dutch ones.
LocaleMarks marksToRunWith(const wchar_t* locale);

} // namespace velmarok::win32
