#pragma once

// What the window asks of a message that came from the queue (whether it is
// input the user typed or clicked, whether the keyboard repeats it), and the
// filter that keeps a box from input made before it was on the screen.
// Message times count milliseconds as GetTickCount does, the clock of
// form1's input rule.

#include "window/form1/InputRule.h"

#include <array>
#include <cstddef>
#include <optional>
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

// The keys that were down at a moment, each until it is let go. Wine marks
// the first repeat of a held key as a new press once another window takes
// the focus (a box that opens, the window again when it closes), so a key
// held since then counts as repeated.
class HeldKeys {
public:
    // Takes the keys that are down now.
    void takeHeld();
    // Whether message is a press of a key held since then or one that the
    // keyboard repeats; a key let go is held no longer.
    bool repeats(const MSG& message);

private:
    static constexpr std::size_t KEY_COUNT = 256;
    std::array<bool, KEY_COUNT> held_{};
};

// The input rule's view of a message from the queue.
form1::PressInput pressInputOf(const MSG& message, HeldKeys& held, bool forBox);

// While it lives, every dialog's loop on this thread lets through only the
// input that form1's rule gives a box, the box owned by owner that it shows:
// none before the box's first paint, then what was made after it; no key
// that repeats or that was held when it was made; nothing for the window.
// One box is open at a time, on the one thread, so what the hook needs is
// kept where it finds it.
class TypedAheadFilter {
public:
    explicit TypedAheadFilter(HWND owner);
    ~TypedAheadFilter();
    TypedAheadFilter(const TypedAheadFilter&) = delete;
    TypedAheadFilter& operator=(const TypedAheadFilter&) = delete;

private:
    static bool drops(const MSG& message);
    static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam);

    static inline HWND owner_ = nullptr;
    static inline std::optional<DWORD> shownAt_;
    static inline HeldKeys held_;
    HHOOK hook_;
};

} // namespace velmarok::win32
