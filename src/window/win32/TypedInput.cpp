#include "window/win32/TypedInput.h"

#include <algorithm>

namespace velmarok::win32 {

TypedAheadFilter::TypedAheadFilter() {
    shownAt_ = GetTickCount();
    std::array<BYTE, KEY_COUNT> keys{};
    GetKeyboardState(keys.data());
    std::ranges::transform(keys, held_.begin(), [](BYTE state) { return (state & 0x80) != 0; });
    hook_ = SetWindowsHookExW(WH_MSGFILTER, filter, nullptr, GetCurrentThreadId());
}

TypedAheadFilter::~TypedAheadFilter() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
}

bool TypedAheadFilter::drops(const MSG& message) {
    if (!isTypedInput(message)) {
        return false;
    }
    const std::size_t key = message.wParam % KEY_COUNT;
    switch (message.message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
        held_[key] = false;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (held_[key] || isRepeatedKey(message)) {
            return true;
        }
        break;
    }
    return isQueuedAtOrBefore(message, shownAt_);
}

LRESULT CALLBACK TypedAheadFilter::filter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && drops(*reinterpret_cast<const MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace velmarok::win32
