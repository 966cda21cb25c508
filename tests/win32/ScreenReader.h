#pragma once

// What a screen reader in another process learns about a window through
// MSAA: AccessibleObjectFromWindow for its client object, then the name,
// description, value and state of the object itself. The calling thread must
// be in a COM apartment.

#include <optional>
#include <string>
#include <windows.h>

namespace velmarok::win32::test {

struct AccessibleView {
    // Empty where the object has none.
    std::wstring name;
    std::wstring description;
    std::wstring value;
    long state;
};

std::optional<AccessibleView> accessibleView(HWND window);

} // namespace velmarok::win32::test
