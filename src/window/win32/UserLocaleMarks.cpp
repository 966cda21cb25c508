#include "window/win32/UserLocaleMarks.h"

#include "window/win32/WideText.h"

#include <string>
#include <windows.h>

namespace velmarok::win32 {
namespace {

// With LOCALE_NOUSEROVERRIDE in item, the locale's own text, without the
// user's changes in the Region settings.
std::string userLocaleText(LCTYPE item) {
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int written = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text.data(), length);
    // The count includes the closing NUL.
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
    return toUtf8(text);
}

} // namespace

LocaleMarks userLocaleMarks() {
    return {userLocaleText(LOCALE_SDECIMAL), userLocaleText(LOCALE_STHOUSAND)};
}

LocaleMarks userLocaleDefaultMarks() {
    return {userLocaleText(LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE),
            userLocaleText(LOCALE_STHOUSAND | LOCALE_NOUSEROVERRIDE)};
}

} // namespace velmarok::win32
