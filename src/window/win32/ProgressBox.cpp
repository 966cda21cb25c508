#include "window/win32/ProgressBox.h"

#include "window/win32/Form1Controls.h"
#include "window/win32/OwnBox.h"
#include "window/win32/TypedInput.h"
#include "window/win32/WideText.h"

#include <commctrl.h>
#include <optional>
#include <utility>

namespace velmarok::win32 {
namespace {

// At 96 DPI: the box's client width, and the height of a line of text and
// of the bar.
constexpr int CLIENT_WIDTH = 320;
constexpr int LINE_HEIGHT = 16;
constexpr int BAR_HEIGHT = 18;

// The marquee's step, in milliseconds.
constexpr WPARAM MARQUEE_INTERVAL_MS = 30;

} // namespace

ProgressBox::ProgressBox(HWND owner, LocaleMarks marks) : owner_(owner), marks_(std::move(marks)) {}

ProgressBox::~ProgressBox() {
    if (box_ != nullptr) {
        hideBox();
        DestroyWindow(box_);
    }
}

// Modal as a dialog box is: the window is disabled while the box shows.
void ProgressBox::showBox(const ReadingState& state) {
    if (box_ == nullptr) {
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
        box_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &ownBoxTemplate(), owner_,
                                          procedure, reinterpret_cast<LPARAM>(this));
        if (box_ == nullptr) {
            return;
        }
    }
    showState(state);
    if (!IsWindowVisible(box_)) {
        EnableWindow(owner_, FALSE);
        ShowWindow(box_, SW_SHOW);
        SetFocus(GetDlgItem(box_, IDCANCEL));
        // Painted at once: from now on the box is on the screen.
        UpdateWindow(box_);
        shownAt_ = GetTickCount();
        held_.takeHeld();
    }
}

// The window is enabled first, so that it, and no other program, is
// activated when the box goes.
void ProgressBox::hideBox() {
    if (box_ == nullptr || !IsWindowVisible(box_)) {
        return;
    }
    EnableWindow(owner_, TRUE);
    ShowWindow(box_, SW_HIDE);
    shownAt_.reset();
}

INT_PTR CALLBACK ProgressBox::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<ProgressBox*>(lParam)->fill(dialog);
        return FALSE;
    case WM_COMMAND:
        // Stoppen, Escape and the close button; Return stops nothing, so a
        // Return held from the press does not stop the reading.
        if (LOWORD(wParam) == IDCANCEL) {
            reinterpret_cast<ProgressBox*>(GetWindowLongPtrW(dialog, DWLP_USER))->stop();
        }
        return TRUE;
    }
    return FALSE;
}

// The line, the bar, the bytes read and Stoppen, one below the other.
void ProgressBox::fill(HWND dialog) {
    const UINT dpi = GetDpiForWindow(dialog);
    const auto scaled = [dpi](int pixels) {
        return scaledPixels(pixels, dpi);
    };
    font_.reset(createMessageFont(dpi));
    const int width = scaled(CLIENT_WIDTH);
    const int margin = scaled(OWN_BOX_MARGIN);
    int top = margin;
    const auto row = [&](int height) {
        const RECT area{margin, top, width - margin, top + height};
        top += height + margin;
        return area;
    };
    createBoxChild(dialog, L"STATIC", fromUtf8(form1::PROGRESS_LINE).c_str(), SS_LEFT | SS_NOPREFIX,
                   0, PROGRESS_LINE_ID, row(scaled(LINE_HEIGHT)), font_.get());
    createBoxChild(dialog, PROGRESS_CLASSW, L"", 0, 0, PROGRESS_BAR_ID, row(scaled(BAR_HEIGHT)),
                   font_.get());
    createBoxChild(dialog, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0, PROGRESS_BYTES_ID,
                   row(scaled(LINE_HEIGHT)), font_.get());
    const int buttonWidth = scaled(OWN_BOX_BUTTON.cx);
    const int buttonLeft = (width - buttonWidth) / 2;
    const RECT buttonArea{buttonLeft, top, buttonLeft + buttonWidth,
                          top + scaled(OWN_BOX_BUTTON.cy)};
    HWND stopButton =
        createBoxChild(dialog, L"BUTTON", fromUtf8(form1::STOP_CAPTION).c_str(),
                       WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, buttonArea, font_.get());
    placeBoxOver(dialog, owner_, {width, buttonArea.bottom + margin}, dpi);
    SetFocus(stopButton);
}

void ProgressBox::showState(const ReadingState& state) {
    HWND bar = GetDlgItem(box_, PROGRESS_BAR_ID);
    const std::optional<int> steps = form1::progressBarSteps(state.bytesRead, state.fileSize);
    const LONG_PTR style = GetWindowLongPtrW(bar, GWL_STYLE);
    const bool busy = (style & PBS_MARQUEE) != 0;
    if (steps) {
        if (busy) {
            SendMessageW(bar, PBM_SETMARQUEE, FALSE, 0);
            SetWindowLongPtrW(bar, GWL_STYLE, style & ~LONG_PTR{PBS_MARQUEE});
        }
        SendMessageW(bar, PBM_SETRANGE32, 0, form1::PROGRESS_BAR_STEPS);
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(*steps), 0);
    } else if (!busy) {
        SetWindowLongPtrW(bar, GWL_STYLE, style | PBS_MARQUEE);
        SendMessageW(bar, PBM_SETMARQUEE, TRUE, MARQUEE_INTERVAL_MS);
    }
    SetDlgItemTextW(
        box_, PROGRESS_BYTES_ID,
        fromUtf8(form1::bytesReadText(state.bytesRead, state.fileSize, marks_)).c_str());
}

// What was sent or posted (paint included), then the input, as form1's
// rule has it while a box is open: the box's own, made after it came on the
// screen; none for the window, which is disabled, not even typed before the
// box showed.
void ProgressBox::handleEvents() {
    if (box_ == nullptr) {
        return;
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0,
                        PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT)) {
        if (message.message == WM_QUIT) {
            // For the program's own loop, once the evaluation has ended.
            PostQuitMessage(static_cast<int>(message.wParam));
            stop();
            return;
        }
        if (!IsDialogMessageW(box_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
        const bool forBox = message.hwnd == box_ || IsChild(box_, message.hwnd) != FALSE;
        const form1::PressInput input = pressInputOf(message, held_, forBox);
        if (!forBox ||
            (isTypedInput(message) &&
             form1::inputOutcome(input, {true, true, shownAt_}) == form1::InputOutcome::Dropped)) {
            continue;
        }
        if (!IsDialogMessageW(box_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

} // namespace velmarok::win32
