#include "window/win32/MessageBoxes.h"

#include "window/form1/Form1Layout.h"
#include "window/form1/MessageBoxRule.h"
#include "window/win32/Form1Controls.h"
#include "window/win32/MessageFont.h"
#include "window/win32/ScreenReaderTexts.h"
#include "window/win32/TypedInput.h"
#include "window/win32/WideText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace velmarok::win32 {
namespace {

// The program's name in wide characters, closed by a null.
constexpr auto TITLE = [] {
    std::array<wchar_t, form1::APPLICATION_NAME.size() + 1> title{};
    std::ranges::copy(form1::APPLICATION_NAME, title.begin());
    return title;
}();

RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

int widthOf(const RECT& area) {
    return area.right - area.left;
}

int heightOf(const RECT& area) {
    return area.bottom - area.top;
}

form1::BoxSize boxSizeOf(const RECT& area) {
    return {widthOf(area), heightOf(area)};
}

class MeasuringContext {
public:
    explicit MeasuringContext(UINT dpi)
        : dc_(CreateCompatibleDC(nullptr)), font_(createMessageFont(dpi)),
          previous_(SelectObject(dc_, font_.get())) {}
    ~MeasuringContext() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    // The size of text as a message box draws it (tabs expanded, "&" as
    // itself), wrapped at blanks and line breaks within width and widened to
    // its widest word.
    SIZE wrapped(std::wstring_view text, int width) const {
        RECT area{0, 0, width, 0};
        DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        return {widthOf(area), heightOf(area)};
    }

    // How many characters of text fit width, at least one.
    std::size_t fitting(std::wstring_view text, int width) const {
        int fit = 0;
        SIZE size{};
        GetTextExtentExPointW(dc_, text.data(), static_cast<int>(text.size()), width, &fit, nullptr,
                              &size);
        return std::max<std::size_t>(static_cast<std::size_t>(fit), 1);
    }

private:
    HDC dc_;
    Font font_;
    HGDIOBJ previous_;
};

// The system lays its message box out only as it shows it, and publishes
// none of its layout: the text is measured as form1 asks, at its narrowest,
// in the message font. Wrapped within one pixel, the text takes the width of
// its widest word; wrapped within that width, as many lines as any box that
// keeps its words whole can need.
form1::MessageBoxKind boxFor(HWND owner, std::string_view text) {
    const MeasuringContext context(GetDpiForWindow(owner));
    return form1::boxForText(
        text,
        [&context](std::string_view measured) {
            const std::wstring wide = fromUtf8(measured);
            const SIZE narrowest = context.wrapped(wide, context.wrapped(wide, 1).cx);
            return form1::BoxSize{narrowest.cx, narrowest.cy};
        },
        boxSizeOf(workAreaOf(owner)));
}

// The scrollable box: a dialog without a template's controls, laid out in
// pixels for its DPI once it exists.

struct alignas(DWORD) EmptyDialogTemplate {
    DLGTEMPLATE dialog;
    WORD menu;
    WORD windowClass;
    std::array<wchar_t, TITLE.size()> title;
};

constexpr DWORD SCROLLABLE_BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

constexpr EmptyDialogTemplate SCROLLABLE_BOX_TEMPLATE{
    {SCROLLABLE_BOX_STYLE, 0, 0, 0, 0, 0, 0}, 0, 0, TITLE};

// At 96 DPI: the margin around the text and between it and the button, and
// the button's size, as the system's own boxes have them.
constexpr int MARGIN_PIXELS = 11;
constexpr SIZE BUTTON_PIXELS{75, 23};
constexpr int PIXELS_DPI = 96;

struct ScrollableBox {
    HWND owner;
    std::wstring text;
    Font font;
};

// No line of a box is longer than this; a line measured is never longer.
constexpr std::size_t MAX_LINE_CHARACTERS = 4096;

// One paragraph, broken into lines of at most width: after the last blank
// that fits, or where a word wider than a line reaches the edge.
void appendWrapped(std::wstring& lines, std::wstring_view paragraph,
                   const MeasuringContext& context, int width) {
    do {
        const std::wstring_view measured = paragraph.substr(0, MAX_LINE_CHARACTERS);
        std::size_t end = context.fitting(measured, width);
        if (end < paragraph.size()) {
            if (const std::size_t blank = paragraph.find_last_of(L' ', end);
                blank != std::wstring_view::npos && blank > 0) {
                end = blank + 1;
            } else if (IS_HIGH_SURROGATE(paragraph[end - 1]) && end > 1) {
                --end;
            }
        }
        lines += paragraph.substr(0, end);
        paragraph.remove_prefix(std::min(end, paragraph.size()));
        if (!paragraph.empty()) {
            lines += L"\r\n";
        }
    } while (!paragraph.empty());
}

// The text as the text control shows it: each line ends with CR LF, which
// the control takes as its only line end, and the lines are wrapped to its
// width beforehand. (Wine's control takes seconds to wrap a long line
// itself, and minutes for a line of 64 KiB without a blank.)
std::wstring linesOfBox(std::wstring_view text, const MeasuringContext& context, int width) {
    std::wstring lines;
    lines.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
        appendWrapped(lines, text.substr(start, end - start), context, width);
        if (end == text.size()) {
            return lines;
        }
        lines += L"\r\n";
        start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
}

// The size form1 gives it, centred over the owner's window and kept inside
// the work area.
void placeBox(HWND dialog, HWND owner, UINT dpi) {
    const RECT screen = workAreaOf(owner);
    const form1::BoxSize size = form1::scrollableBoxSize(boxSizeOf(screen));
    RECT frame{0, 0, size.width, size.height};
    AdjustWindowRectExForDpi(&frame, SCROLLABLE_BOX_STYLE, FALSE,
                             static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)), dpi);
    const int width = std::min(widthOf(frame), widthOf(screen));
    const int height = std::min(heightOf(frame), heightOf(screen));
    RECT over{};
    GetWindowRect(owner, &over);
    const int left =
        std::clamp(over.left + (widthOf(over) - width) / 2, screen.left, screen.right - width);
    const int top =
        std::clamp(over.top + (heightOf(over) - height) / 2, screen.top, screen.bottom - height);
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND createChild(HWND dialog, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                 DWORD exStyle, int id, const RECT& area, HFONT font) {
    HWND child = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                                 area.left, area.top, widthOf(area), heightOf(area), dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// The text fills the box above the button; it wraps at its width, breaking
// a word that is wider, and scrolls up and down. Tab goes from OK to the
// text and back.
void fillBox(HWND dialog, ScrollableBox& box) {
    const UINT dpi = GetDpiForWindow(dialog);
    placeBox(dialog, box.owner, dpi);
    box.font.reset(createMessageFont(dpi));
    const int margin = MulDiv(MARGIN_PIXELS, static_cast<int>(dpi), PIXELS_DPI);
    const int buttonWidth = MulDiv(BUTTON_PIXELS.cx, static_cast<int>(dpi), PIXELS_DPI);
    const int buttonHeight = MulDiv(BUTTON_PIXELS.cy, static_cast<int>(dpi), PIXELS_DPI);
    RECT client{};
    GetClientRect(dialog, &client);
    const RECT textArea{margin, margin, client.right - margin,
                        client.bottom - 2 * margin - buttonHeight};
    const int buttonLeft = (client.right - buttonWidth) / 2;
    const RECT buttonArea{buttonLeft, client.bottom - margin - buttonHeight,
                          buttonLeft + buttonWidth, client.bottom - margin};

    HWND text = createChild(dialog, L"EDIT", L"",
                            WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                            WS_EX_CLIENTEDGE, MESSAGE_TEXT_ID, textArea, box.font.get());
    SendMessageW(text, EM_SETLIMITTEXT, 0, 0);
    RECT lineArea{};
    SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lineArea));
    const MeasuringContext context(dpi);
    SetWindowTextW(text, linesOfBox(box.text, context, widthOf(lineArea)).c_str());
    giveScreenReaderTexts(text, {box.text, std::nullopt});
    HWND ok = createChild(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK,
                          buttonArea, box.font.get());
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    // Announced as a message box is: its title, then its text.
    giveScreenReaderTexts(dialog, {std::nullopt, box.text});
    SetFocus(ok);
}

INT_PTR CALLBACK scrollableBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillBox(dialog, *reinterpret_cast<ScrollableBox*>(lParam));
        // The focus is set: on OK, as in a message box.
        return FALSE;
    case WM_COMMAND:
        // OK, Return, Escape and the close button all close the box.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void showInScrollableBox(HWND owner, std::wstring text) {
    ScrollableBox box{owner, std::move(text), nullptr};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &SCROLLABLE_BOX_TEMPLATE.dialog, owner,
                            scrollableBoxProcedure, reinterpret_cast<LPARAM>(&box));
}

} // namespace

void showMessage(HWND owner, std::string_view text) {
    const TypedAheadFilter filter;
    if (boxFor(owner, text) == form1::MessageBoxKind::Normal) {
        MessageBoxW(owner, fromUtf8(text).c_str(), TITLE.data(), MB_OK | MB_APPLMODAL);
    } else {
        showInScrollableBox(owner, fromUtf8(text));
    }
}

} // namespace velmarok::win32
