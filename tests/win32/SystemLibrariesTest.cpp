// The program's first step, taken here in a test process of its own: from
// then on a load by name looks in System32 only, not in the program's
// folder, and the libraries that the system's DLLs load by name are
// already loaded from System32. A planted library lies beside this test
// program under a name that no system library has.

#include "window/win32/SystemLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <windows.h>

namespace velmarok::win32 {
namespace {

constexpr const wchar_t* BESIDE_THE_PROGRAM = L"velmarok-planted.dll";

std::wstring lower(std::wstring text) {
    std::ranges::transform(text, text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

std::wstring modulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), MAX_PATH));
    return lower(path);
}

TEST(SystemLibraries, ALoadByNameLooksInSystem32Only) {
    // Windows' default search finds the library beside the program; as data,
    // nothing of it runs.
    HMODULE asData = LoadLibraryExW(BESIDE_THE_PROGRAM, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(asData, nullptr) << "no velmarok-planted.dll beside the test program";
    FreeLibrary(asData);

    loadOnlySystemLibraries();

    EXPECT_EQ(LoadLibraryW(BESIDE_THE_PROGRAM), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    std::wstring system32(MAX_PATH, L'\0');
    system32.resize(GetSystemDirectoryW(system32.data(), MAX_PATH));
    for (const wchar_t* library : SYSTEM_LOADED_BY_NAME) {
        HMODULE loaded = GetModuleHandleW(library);
        ASSERT_NE(loaded, nullptr)
            << "not loaded: " << testing::PrintToString(std::wstring(library));
        EXPECT_TRUE(modulePath(loaded).starts_with(lower(system32) + L"\\"))
            << testing::PrintToString(modulePath(loaded));
    }
}

} // namespace
} // namespace velmarok::win32
