#pragma once

// What a screen reader says about a control: the MSAA name and description
// of the control's client object, where the system's own do not say enough.
//
// A screen reader asks a window for that object with WM_GETOBJECT. The
// control keeps answering as the system's own object for it does (name,
// role, state, value), except for the texts given here. The system can
// annotate a window itself (dynamic annotation), but not every MSAA
// implementation does, while every one asks the window.

#include <optional>
#include <string>
#include <windows.h>

namespace velmarok::win32 {

struct ScreenReaderTexts {
    // In place of the system's name, which for a field is its label's text.
    std::optional<std::wstring> name;
    std::optional<std::wstring> description;
};

// False when the control could not be subclassed; texts given again replace
// the earlier ones. The control's thread enters a COM apartment when a
// screen reader first asks.
bool giveScreenReaderTexts(HWND control, ScreenReaderTexts texts);

// Gives control the description, in place of the one it had, and tells
// every screen reader that listens for window events (MSAA's
// EVENT_OBJECT_DESCRIPTIONCHANGE); a screen reader speaks a new description
// of the focused control. False when the control could not be subclassed.
bool describeToScreenReader(HWND control, std::wstring description);

} // namespace velmarok::win32
