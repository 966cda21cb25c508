#pragma once

// What the program's own boxes (the scrollable message box and the progress
// box) share: a dialog titled "Velmarok" made without a template's controls,
// which each box lays out in pixels for its DPI once it exists, with the
// margin and button size of the system's own boxes, centred over the window.

#include <windows.h>

namespace velmarok::win32 {

inline constexpr DWORD OWN_BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// For DialogBoxIndirectParamW and CreateDialogIndirectParamW.
const DLGTEMPLATE& ownBoxTemplate();

// At 96 DPI, as the system's own boxes have them: the margin around the
// contents and between them, and the size of a button.
inline constexpr int OWN_BOX_MARGIN = 11;
inline constexpr SIZE OWN_BOX_BUTTON{75, 23};

// pixels at 96 DPI, at dpi.
int scaledPixels(int pixels, UINT dpi);

HWND createBoxChild(HWND box, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                    DWORD exStyle, int id, const RECT& area, HFONT font);

// Gives box a client area of client, centred over owner's window and kept
// inside its monitor's work area.
void placeBoxOver(HWND box, HWND owner, SIZE client, UINT dpi);

} // namespace velmarok::win32
