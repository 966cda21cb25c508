// Velmarok: a receipt calculator in one window.

#include "window/win32/Form1.h"
#include "window/win32/SystemLibraries.h"
#include "window/win32/UserLocaleMarks.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    velmarok::win32::loadOnlySystemLibraries();

    // The manifest asks for the common controls 6, which draw the visual styles.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    velmarok::win32::Form1 form(velmarok::win32::marksToRunWith(LOCALE_NAME_USER_DEFAULT));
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
