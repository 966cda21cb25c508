#pragma once

// What the window asks of a message that came from the queue (whether it is
// input the user typed or clicked, and whether it was queued before a given
// moment), and the filter that keeps such input from a box. Message times
// count milliseconds as GetTickCount does and wrap around after 49.7 days,
// so they are compared by their difference.

#include <array>
#include <cstddef>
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

// While it lives, every dialog's loop on this thread drops input that was
// queued before it was made, keys that repeat, and the presses of a key that
// was held down when it was made until that key has been let go (Wine marks
// the first repeat of a held key as a new press once a box takes the focus).
// One box is open at a time, on the one thread, so what the hook needs is
// kept where it finds it.
class TypedAheadFilter {
public:
    TypedAheadFilter();
    ~TypedAheadFilter();
    TypedAheadFilter(const TypedAheadFilter&) = delete;
    TypedAheadFilter& operator=(const TypedAheadFilter&) = delete;

private:
    static constexpr std::size_t KEY_COUNT = 256;

    static bool drops(const MSG& message);
    static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam);

    static inline DWORD shownAt_ = 0;
    static inline std::array<bool, KEY_COUNT> held_{};
    HHOOK hook_;
};

} // namespace velmarok::win32
