#include "window/win32/SystemLibraries.h"

#include <windows.h>

namespace velmarok::win32 {

// What the loader resolves before this runs, the imports and their own,
// the load configuration's DependentLoadFlags keep to System32
// (LoadConfiguration.cpp). On Windows the search rule covers the loads that
// come later; Wine's loader ignores it for those that its DLLs make, which
// the libraries loaded here cover. They stay loaded.
void loadOnlySystemLibraries() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    for (const wchar_t* library : SYSTEM_LOADED_BY_NAME) {
        LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

} // namespace velmarok::win32
