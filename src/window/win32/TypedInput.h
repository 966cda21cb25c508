#pragma once

// What the window asks of a message that came from the queue: whether it is
// input the user typed or clicked, and whether it was queued before a given
// moment. Message times count milliseconds as GetTickCount does and wrap
// around after 49.7 days, so they are compared by their difference.

#include <windows.h>

namespace velmarok::win32 {

// Bit 30 of a key message: the key was already down, so the keyboard
// repeats it.
inline constexpr LPARAM KEY_WAS_DOWN = LPARAM{1} << 30;

inline bool isRepeatedKey(const MSG& message) {
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
           (message.lParam & KEY_WAS_DOWN) != 0;
}

// Keys, and the mouse's buttons over a window or its frame.
inline bool isTypedInput(const MSG& message) {
    const UINT kind = message.message;
    return (kind >= WM_KEYFIRST && kind <= WM_KEYLAST) ||
           (kind >= WM_LBUTTONDOWN && kind <= WM_XBUTTONDBLCLK && kind != WM_MOUSEWHEEL) ||
           (kind >= WM_NCLBUTTONDOWN && kind <= WM_NCXBUTTONDBLCLK);
}

inline bool isQueuedAtOrBefore(const MSG& message, DWORD moment) {
    return static_cast<LONG>(message.time - moment) <= 0;
}

} // namespace velmarok::win32
