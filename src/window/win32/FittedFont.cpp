#include "window/win32/FittedFont.h"

#include "window/form1/FontFit.h"

#include <cstdlib>

namespace velmarok::win32 {

LONG fittingHeight(HWND field, HFONT wanted, std::wstring_view text) {
    LOGFONTW font{};
    GetObjectW(wanted, sizeof font, &font);
    RECT room{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    // A negative height is the em's, a positive one the cell's; either
    // shrinks with the text.
    const LONG sign = font.lfHeight < 0 ? -1 : 1;
    HDC dc = GetDC(field);
    const int pixels =
        form1::fittingSize(static_cast<int>(std::labs(font.lfHeight)), [&](int size) {
            LOGFONTW sized = font;
            sized.lfHeight = sign * size;
            HFONT trial = CreateFontIndirectW(&sized);
            HGDIOBJ before = SelectObject(dc, trial);
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
            SelectObject(dc, before);
            DeleteObject(trial);
            // The caret takes a pixel past the last character.
            return extent.cx < room.right - room.left;
        });
    ReleaseDC(field, dc);
    return sign * pixels;
}

} // namespace velmarok::win32
