// Velmarok: a receipt calculator in one window.

#include "window/form1/UsableMarks.h"
#include "window/win32/Form1.h"
#include "window/win32/UserLocaleMarks.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

namespace {

int runForm1(HINSTANCE instance, int showCommand) {
    // Marks under which an amount would not read back give way to the
    // locale's own, and those to the Dutch ones.
    velmarok::win32::Form1 form(velmarok::form1::marksToRunWith(
        velmarok::win32::userLocaleMarks(), velmarok::win32::userLocaleDefaultMarks()));
    if (!form.create(instance)) {
        return 1;
    }
    ShowWindow(form.handle(), showCommand);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        form.dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The manifest asks for the common controls 6, which draw the visual styles.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // A screen reader in another process reaches what the controls tell it
    // through COM, in the window's thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const int exitCode = runForm1(instance, showCommand);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return exitCode;
}
