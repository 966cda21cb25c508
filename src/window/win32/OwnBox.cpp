#include "window/win32/OwnBox.h"

#include "window/form1/Form1Layout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmarok::win32 {
namespace {

struct alignas(DWORD) EmptyDialogTemplate {
    DLGTEMPLATE dialog;
    WORD menu;
    WORD windowClass;
    std::array<wchar_t, form1::APPLICATION_NAME.size() + 1> title;
};

constexpr EmptyDialogTemplate OWN_BOX_TEMPLATE = [] {
    EmptyDialogTemplate made{{OWN_BOX_STYLE, 0, 0, 0, 0, 0, 0}, 0, 0, {}};
    std::ranges::copy(form1::APPLICATION_NAME, made.title.begin());
    return made;
}();

int widthOf(const RECT& area) {
    return area.right - area.left;
}

int heightOf(const RECT& area) {
    return area.bottom - area.top;
}

} // namespace

const DLGTEMPLATE& ownBoxTemplate() {
    return OWN_BOX_TEMPLATE.dialog;
}

int scaledPixels(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

HWND createBoxChild(HWND box, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                    DWORD exStyle, int id, const RECT& area, HFONT font) {
    HWND child = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                                 area.left, area.top, widthOf(area), heightOf(area), box,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void placeBoxOver(HWND box, HWND owner, SIZE client, UINT dpi) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcWork;
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, OWN_BOX_STYLE, FALSE,
                             static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)), dpi);
    const int width = std::min(widthOf(frame), widthOf(screen));
    const int height = std::min(heightOf(frame), heightOf(screen));
    RECT over{};
    GetWindowRect(owner, &over);
    const int left =
        std::clamp(over.left + (widthOf(over) - width) / 2, screen.left, screen.right - width);
    const int top =
        std::clamp(over.top + (heightOf(over) - height) / 2, screen.top, screen.bottom - height);
    SetWindowPos(box, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace velmarok::win32
