// Velmarok: a receipt calculator in one window.

#include "window/form1/UsableMarks.h"
#include "window/win32/Form1.h"
#include "window/win32/UserLocaleMarks.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The manifest asks for the common controls 6, which draw the visual styles.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // Marks under which an amount would not read back give way to the
    // locale's own, and those to the Dutch ones.
    velmarok::win32::Form1 form(velmarok::form1::marksToRunWith(
        velmarok::win32::userLocaleMarks(), velmarok::win32::userLocaleDefaultMarks()));
    if (!form.create(instance)) {
        return 1;
    }
    ShowWindow(form.handle(), showCommand);

    // The dialog manager gives the window Tab and Shift+Tab through the
    // controls, and turns Return and Escape into IDOK and IDCANCEL.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(form.handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
