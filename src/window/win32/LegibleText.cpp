#include "window/win32/LegibleText.h"

#include <commctrl.h>
#include <string>

namespace velmarok::win32 {
namespace {

constexpr UINT_PTR SUBCLASS_ID = 1;

std::wstring textOf(HWND field) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return text;
}

// As the field paints itself, but for the text's colour: the background and
// colour that the parent gives a read-only field, the field's font, and its
// text where the field puts it (inside its margins, scrolled as it is).
void paintLegibly(HWND field, HDC dc) {
    RECT client{};
    GetClientRect(field, &client);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(field), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(field)));
    FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));

    const std::wstring text = textOf(field);
    if (text.empty()) {
        return;
    }
    RECT format{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // The place of the first character, left of the margin where the field
    // has scrolled.
    const auto origin = static_cast<DWORD>(SendMessageW(field, EM_POSFROMCHAR, 0, 0));
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, static_cast<short>(LOWORD(origin)), static_cast<short>(HIWORD(origin)),
                ETO_CLIPPED, &format, text.data(), static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, previous);
}

LRESULT CALLBACK legibleProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(field, &paint);
        paintLegibly(field, dc);
        EndPaint(field, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintLegibly(field, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETTEXT:
    case WM_SETFONT:
    case EM_SETSEL:
    case EM_SCROLLCARET: {
        // An edit control may draw such a change at once, in its own
        // colours, rather than through WM_PAINT; it is painted over before
        // the program goes on.
        const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
        RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(field, legibleProcedure, SUBCLASS_ID);
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

} // namespace

bool keepTextLegible(HWND field) {
    return SetWindowSubclass(field, legibleProcedure, SUBCLASS_ID, 0) != FALSE;
}

} // namespace velmarok::win32
