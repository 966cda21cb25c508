#include "window/form1/ExecutableDirectory.h"
#include "window/win32/WideText.h"

#include <string>
#include <windows.h>

namespace velmarok {

// GetModuleFileNameW truncates a path that does not fit and then returns the
// buffer's size, so the buffer grows until the whole path fits, long paths
// too.
std::string executableDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return {};
    }
    // A drive's root keeps its separator ("C:\" names the root; "C:" the
    // drive's current folder).
    const bool atRoot = separator > 0 && path[separator - 1] == L':';
    return win32::toUtf8(std::wstring_view(path).substr(0, atRoot ? separator + 1 : separator));
}

} // namespace velmarok
