#include "window/win32/TypedInput.h"

#include <algorithm>

namespace velmarok::win32 {
namespace {

// The box that shows a message owned by owner, of which window is a part.
bool isBoxOf(HWND window, HWND owner) {
    HWND root = GetAncestor(window, GA_ROOT);
    return root != nullptr && root != owner && GetWindow(root, GW_OWNER) == owner;
}

} // namespace

void HeldKeys::takeHeld() {
    std::array<BYTE, KEY_COUNT> keys{};
    GetKeyboardState(keys.data());
    std::ranges::transform(keys, held_.begin(), [](BYTE state) { return (state & 0x80) != 0; });
}

bool HeldKeys::repeats(const MSG& message) {
    const std::size_t key = message.wParam % KEY_COUNT;
    switch (message.message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
        held_[key] = false;
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return held_[key] || isRepeatedKey(message);
    default:
        return false;
    }
}

form1::PressInput pressInputOf(const MSG& message, HeldKeys& held, bool forBox) {
    return {static_cast<form1::InputTime>(message.time), held.repeats(message), forBox};
}

TypedAheadFilter::TypedAheadFilter(HWND owner) {
    owner_ = owner;
    shownAt_.reset();
    held_.takeHeld();
    hook_ = SetWindowsHookExW(WH_MSGFILTER, filter, nullptr, GetCurrentThreadId());
}

TypedAheadFilter::~TypedAheadFilter() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
}

// The dialog's loop shows the box once its queue is empty (a box that input
// keeps busy is never shown at all) and paints it when nothing but paint is
// left: the first paint that the loop takes is the moment it is on the
// screen.
bool TypedAheadFilter::drops(const MSG& message) {
    if (message.message == WM_PAINT && !shownAt_ && isBoxOf(message.hwnd, owner_)) {
        shownAt_ = GetTickCount();
        return false;
    }
    if (!isTypedInput(message)) {
        return false;
    }
    const form1::InputScene scene{true, true, shownAt_};
    return form1::inputOutcome(pressInputOf(message, held_, isBoxOf(message.hwnd, owner_)),
                               scene) == form1::InputOutcome::Dropped;
}

LRESULT CALLBACK TypedAheadFilter::filter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && drops(*reinterpret_cast<const MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace velmarok::win32
