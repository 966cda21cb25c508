#include "window/win32/UserLocaleMarks.h"

#include "window/form1/UsableMarks.h"
#include "window/win32/WideText.h"

#include <string>
#include <windows.h>

namespace velmarok::win32 {
namespace {

// With LOCALE_NOUSEROVERRIDE in item, the locale's own text, without the
// user's changes in the Region settings.
std::string localeText(const wchar_t* locale, LCTYPE item) {
    const int length = GetLocaleInfoEx(locale, item, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int written = GetLocaleInfoEx(locale, item, text.data(), length);
    // The count includes the closing NUL.
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
    return toUtf8(text);
}

} // namespace

LocaleMarks localeMarks(const wchar_t* locale) {
    return {localeText(locale, LOCALE_SDECIMAL), localeText(locale, LOCALE_STHOUSAND)};
}

LocaleMarks localeDefaultMarks(const wchar_t* locale) {
    return {localeText(locale, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE),
            localeText(locale, LOCALE_STHOUSAND | LOCALE_NOUSEROVERRIDE)};
}

LocaleMarks marksToRunWith(const wchar_t* locale) {
    return form1::marksToRunWith(localeMarks(locale), localeDefaultMarks(locale));
}

} // namespace velmarok::win32
