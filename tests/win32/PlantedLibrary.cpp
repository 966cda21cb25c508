// A library planted beside Velmarok.exe under the name of a system library.
// Whatever process loads it runs its DllMain, which leaves a mark beside the
// library: an empty file named after it with ".ran" added. It then goes on as
// the real library's stand-in would, so the program does not stop.

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t mark[MAX_PATH + 8]{};
        const DWORD length = GetModuleFileNameW(library, mark, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            lstrcatW(mark, L".ran");
            CloseHandle(CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        }
    }
    return TRUE;
}
