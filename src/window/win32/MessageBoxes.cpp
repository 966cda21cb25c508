#include "window/win32/MessageBoxes.h"

#include "window/form1/Form1Layout.h"
#include "window/form1/MessageBoxRule.h"
#include "window/win32/Form1Controls.h"
#include "window/win32/MessageFont.h"
#include "window/win32/OwnBox.h"
#include "window/win32/ScreenReaderTexts.h"
#include "window/win32/TypedInput.h"
#include "window/win32/WideText.h"

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <cstddef>
#include <string>
#include <vector>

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

    // The size of one line of text, drawn as the text control draws it.
    SIZE extent(std::wstring_view text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
        if (text.empty()) {
            GetTextExtentPoint32W(dc_, L" ", 1, &size);
            size.cx = 0;
        }
        return size;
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

// What a screen reader calls the text. Short: the message itself is the
// text's value, which the reader says once, and line by line as the caret
// moves through it.
constexpr const wchar_t* MESSAGE_LABEL = L"Melding";

// The text as the text control shows it: each line ends with CR LF, which
// the control takes as its only line end, and the lines are wrapped to its
// width beforehand. (Wine's control takes seconds to wrap a long line
// itself, and minutes for a line of 64 KiB without a blank.) The CR LF put
// in where a line wraps are kept apart, so that a copy leaves them out.
struct BoxLines {
    std::wstring text;
    // Where each CR LF put in at a wrap begins, in order.
    std::vector<std::size_t> wraps;
};

struct ScrollableBox {
    HWND owner;
    std::wstring text;
    Font font;
    BoxLines lines;
};

// No line of a box is longer than this; a line measured is never longer.
constexpr std::size_t MAX_LINE_CHARACTERS = 4096;

// One paragraph, broken into lines of at most width: after the last blank
// that fits, or where a word wider than a line reaches the edge.
void appendWrapped(BoxLines& lines, std::wstring_view paragraph, const MeasuringContext& context,
                   int width) {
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
        lines.text += paragraph.substr(0, end);
        paragraph.remove_prefix(std::min(end, paragraph.size()));
        if (!paragraph.empty()) {
            lines.wraps.push_back(lines.text.size());
            lines.text += L"\r\n";
        }
    } while (!paragraph.empty());
}

BoxLines linesOfBox(std::wstring_view text, const MeasuringContext& context, int width) {
    BoxLines lines;
    lines.text.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
        appendWrapped(lines, text.substr(start, end - start), context, width);
        if (end == text.size()) {
            return lines;
        }
        lines.text += L"\r\n";
        start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
}

// The size of lines as the control draws them: the widest line's width and
// each line's height, measured until they are higher than maxHeight (the
// text scrolls then).
SIZE sizeOfLines(std::wstring_view lines, const MeasuringContext& context, int maxHeight) {
    SIZE size{0, 0};
    while (size.cy <= maxHeight) {
        const std::size_t end = std::min(lines.find(L"\r\n"), lines.size());
        const SIZE line = context.extent(lines.substr(0, end));
        size.cx = std::max(size.cx, line.cx);
        size.cy += line.cy;
        if (end == lines.size()) {
            break;
        }
        lines.remove_prefix(end + 2);
    }
    return size;
}

// The text's size in the control: its lines, the control's edge, margins
// and scroll bar around them.
form1::BoxSize textSize(HWND text, SIZE lines) {
    RECT control{};
    GetWindowRect(text, &control);
    RECT lineArea{};
    SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lineArea));
    return {widthOf(control) - widthOf(lineArea) + lines.cx,
            heightOf(control) - heightOf(lineArea) + lines.cy};
}

// The selected part of lines as the message has it: without the CR LF put
// in at wraps.
std::wstring messageText(const BoxLines& lines, std::size_t start, std::size_t end) {
    std::wstring text;
    text.reserve(end - start);
    auto wrap = std::ranges::lower_bound(lines.wraps, start);
    while (start < end) {
        const std::size_t next = wrap != lines.wraps.end() ? std::min(*wrap, end) : end;
        text.append(lines.text, start, next - start);
        start = next;
        if (wrap != lines.wraps.end() && start == *wrap) {
            start += 2;
            ++wrap;
        }
    }
    return text;
}

void copyToClipboard(HWND owner, const std::wstring& text) {
    if (OpenClipboard(owner) == FALSE) {
        return;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
        std::ranges::copy(std::wstring_view(text.c_str(), text.size() + 1),
                          static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

constexpr UINT_PTR TEXT_SUBCLASS_ID = 1;

// The text control as a reader of a long message needs it: Tab enters it
// without selecting all (which would scroll to the end), Ctrl+A selects
// all, and a copy gives the message's own text.
LRESULT CALLBACK textProcedure(HWND text, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR /*id*/, DWORD_PTR data) {
    const auto& lines = *reinterpret_cast<const BoxLines*>(data);
    switch (message) {
    case WM_GETDLGCODE:
        return DefSubclassProc(text, message, wParam, lParam) & ~DLGC_HASSETSEL;
    case WM_CHAR:
        // Ctrl+A.
        if (wParam == 1) {
            SendMessageW(text, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_COPY: {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        if (start < end) {
            copyToClipboard(
                text, messageText(lines, start, std::min<std::size_t>(end, lines.text.size())));
        }
        return 0;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(text, textProcedure, TEXT_SUBCLASS_ID);
        break;
    }
    return DefSubclassProc(text, message, wParam, lParam);
}

// The text above the button, both as big as form1 lets them be: it wraps
// at its width, breaking a word that is wider, and scrolls up and down.
// The focus starts in the text, its caret at the start, so that the keys
// read it; Return and Escape still close the box, and Tab goes to OK.
void fillBox(HWND dialog, ScrollableBox& box) {
    const UINT dpi = GetDpiForWindow(dialog);
    box.font.reset(createMessageFont(dpi));
    const int margin = scaledPixels(OWN_BOX_MARGIN, dpi);
    const int buttonWidth = scaledPixels(OWN_BOX_BUTTON.cx, dpi);
    const int buttonHeight = scaledPixels(OWN_BOX_BUTTON.cy, dpi);
    const form1::BoxSize screen = boxSizeOf(workAreaOf(box.owner));
    const form1::BoxSize room = form1::boxRoom(screen);
    const form1::BoxSize around{2 * margin, 3 * margin + buttonHeight};

    // Made as wide as the room allows first, to wrap the lines at its width.
    HWND text = createBoxChild(
        dialog, L"EDIT", L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
        WS_EX_CLIENTEDGE, MESSAGE_TEXT_ID,
        {0, 0, room.width - around.width, room.height - around.height}, box.font.get());
    SendMessageW(text, EM_SETLIMITTEXT, 0, 0);
    RECT lineArea{};
    SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lineArea));
    const MeasuringContext context(dpi);
    box.lines = linesOfBox(box.text, context, widthOf(lineArea));
    form1::BoxSize measured =
        textSize(text, sizeOfLines(box.lines.text, context, room.height - around.height));
    measured.width = std::max(measured.width, buttonWidth);
    const form1::BoxSize client = form1::scrollableBoxSize(screen, measured, around);
    placeBoxOver(dialog, box.owner, {client.width, client.height}, dpi);

    RECT area{};
    GetClientRect(dialog, &area);
    MoveWindow(text, margin, margin, area.right - 2 * margin,
               area.bottom - 3 * margin - buttonHeight, FALSE);
    SetWindowTextW(text, box.lines.text.c_str());
    SetWindowSubclass(text, textProcedure, TEXT_SUBCLASS_ID,
                      reinterpret_cast<DWORD_PTR>(&box.lines));
    giveScreenReaderTexts(text, {MESSAGE_LABEL, std::nullopt});
    const int buttonLeft = (area.right - buttonWidth) / 2;
    createBoxChild(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK,
                   {buttonLeft, area.bottom - margin - buttonHeight, buttonLeft + buttonWidth,
                    area.bottom - margin},
                   box.font.get());
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    SetFocus(text);
    SendMessageW(text, EM_SETSEL, 0, 0);
}

INT_PTR CALLBACK scrollableBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillBox(dialog, *reinterpret_cast<ScrollableBox*>(lParam));
        // The focus is set: in the text.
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
    ScrollableBox box{owner, std::move(text), nullptr, {}};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &ownBoxTemplate(), owner,
                            scrollableBoxProcedure, reinterpret_cast<LPARAM>(&box));
}

} // namespace

void showMessage(HWND owner, std::string_view text) {
    const TypedAheadFilter filter(owner);
    if (boxFor(owner, text) == form1::MessageBoxKind::Normal) {
        MessageBoxW(owner, fromUtf8(text).c_str(), TITLE.data(), MB_OK | MB_APPLMODAL);
    } else {
        showInScrollableBox(owner, fromUtf8(text));
    }
}

} // namespace velmarok::win32
