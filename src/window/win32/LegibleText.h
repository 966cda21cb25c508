#pragma once

// A disabled field (Text1, the receipt total) that keeps the disabled look of
// its frame and background, but draws its text in the colour of a read-only
// field's: the parent's WM_CTLCOLORSTATIC colour, by default the window
// text's. The system's edit control draws a disabled field's text in
// COLOR_GRAYTEXT whatever colour the parent chose, too faint to read an
// amount by, so the field's client area is painted here.
//
// The field stays disabled: it never takes the focus, from Tab or a click,
// nor a key, and a screen reader learns that it is unavailable.

#include <windows.h>

namespace velmarok::win32 {

// False when the field could not be subclassed.
bool keepTextLegible(HWND field);

} // namespace velmarok::win32
