#include "window/win32/Form1.h"

#include "window/form1/ExecutableDirectory.h"
#include "window/form1/MessageText.h"
#include "window/form1/TotalAnnouncement.h"
#include "window/win32/FittedFont.h"
#include "window/win32/Form1Controls.h"
#include "window/win32/LegibleText.h"
#include "window/win32/MessageBoxes.h"
#include "window/win32/MessageFont.h"
#include "window/win32/ScreenReaderTexts.h"
#include "window/win32/TypedInput.h"
#include "window/win32/WideText.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

namespace velmarok::win32 {
namespace {

using form1::ControlId;
using form1::ControlKind;
using form1::ControlLayout;
using form1::CONTROLS;

// A fixed frame: no sizing border and no maximise box.
constexpr DWORD FORM1_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD FORM1_EX_STYLE = 0;

constexpr int TWIPS_PER_INCH = 1440;
constexpr int POINTS_PER_INCH = 72;

// Line1's area has no height; it is drawn as the thinnest line there is.
constexpr int LINE_THICKNESS_PIXELS = 1;

constexpr std::size_t COMMAND1_ROW = form1::rowOf(ControlId::Command1);

int toPixels(int twips, UINT dpi) {
    return MulDiv(twips, static_cast<int>(dpi), TWIPS_PER_INCH);
}

bool isInput(const ControlLayout& control) {
    return control.kind == ControlKind::PushButton || control.kind == ControlKind::TextField;
}

// The dialog manager tabs through the controls in the order they were made,
// and a screen reader names a field after the label made right before it. So
// the button and the fields come by tab index, each field straight after the
// label that names it, and the line comes last; labels take no focus and are
// passed over. Each label is clipped where its field overlaps it.
std::array<std::size_t, CONTROLS.size()> creationOrder() {
    std::array<std::size_t, CONTROLS.size()> byTabIndex{};
    std::iota(byTabIndex.begin(), byTabIndex.end(), std::size_t{0});
    std::ranges::stable_sort(byTabIndex, {}, [](std::size_t row) {
        const ControlLayout& control = CONTROLS[row];
        return isInput(control) ? std::pair(0, control.tabIndex) : std::pair(1, 0);
    });
    std::array<std::size_t, CONTROLS.size()> rows{};
    std::size_t next = 0;
    for (const std::size_t row : byTabIndex) {
        const ControlLayout& control = CONTROLS[row];
        if (control.kind == ControlKind::Label) {
            continue;
        }
        if (control.binding) {
            rows[next++] = form1::rowOf(control.binding->caption);
        }
        rows[next++] = row;
    }
    return rows;
}

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass controlClass(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::Label:
        // A caption is shown as written, with no access key.
        return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case ControlKind::TextField:
        return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Line:
        return {L"STATIC", SS_BLACKRECT, 0};
    }
    return {L"STATIC", 0, 0};
}

RECT pixelArea(const ControlLayout& control, UINT dpi) {
    const int left = toPixels(control.area.left, dpi);
    const int top = toPixels(control.area.top, dpi);
    const int height = control.kind == ControlKind::Line ? LINE_THICKNESS_PIXELS
                                                         : toPixels(control.area.height, dpi);
    return {left, top, left + toPixels(control.area.width, dpi), top + height};
}

// A label lies just above the field that it names, so where a field
// overlaps it, the label is cut away and the field shows whole.
void clipUnderFields(HWND label, const ControlLayout& layout, UINT dpi) {
    const RECT area = pixelArea(layout, dpi);
    HRGN visible = CreateRectRgn(0, 0, area.right - area.left, area.bottom - area.top);
    for (const ControlLayout& field : CONTROLS) {
        RECT overlap{};
        const RECT fieldArea = pixelArea(field, dpi);
        if (field.kind == ControlKind::TextField && IntersectRect(&overlap, &area, &fieldArea)) {
            OffsetRect(&overlap, -area.left, -area.top);
            HRGN covered = CreateRectRgnIndirect(&overlap);
            CombineRgn(visible, visible, covered, RGN_DIFF);
            DeleteObject(covered);
        }
    }
    // The window owns the region from here on.
    SetWindowRgn(label, visible, TRUE);
}

// The outer size of a window whose client area is Form1's.
SIZE frameSize(UINT dpi) {
    RECT frame{0, 0, toPixels(form1::CLIENT_AREA.width, dpi),
               toPixels(form1::CLIENT_AREA.height, dpi)};
    AdjustWindowRectExForDpi(&frame, FORM1_STYLE, FALSE, FORM1_EX_STYLE, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

HFONT createCaptionFont(UINT dpi) {
    const form1::FontLayout& font = form1::CAPTION_FONT;
    return CreateFontW(-MulDiv(font.pointSize, static_cast<int>(dpi), POINTS_PER_INCH), 0, 0, 0,
                       font.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       fromUtf8(font.face).c_str());
}

std::string windowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

} // namespace

Form1::Form1(const LocaleMarks& marks)
    : model_(marks, this), decimalMark_(fromUtf8(marks.decimal)), marks_(marks) {}

Form1::~Form1() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

bool Form1::create(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    // The executable's own icon, resource 1.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FORM1_CLASS;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return false;
    }
    // Everything is made at once in its place for the system's DPI; a window
    // that opens on a monitor of another DPI is laid out again for that one.
    const UINT dpi = GetDpiForSystem();
    const SIZE frame = frameSize(dpi);
    if (CreateWindowExW(FORM1_EX_STYLE, FORM1_CLASS, fromUtf8(form1::WINDOW_CAPTION).c_str(),
                        FORM1_STYLE, CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr,
                        nullptr, instance, this) == nullptr) {
        return false;
    }
    captionFont_.reset(createCaptionFont(dpi));
    defaultFont_.reset(createMessageFont(dpi));
    if (!createControls(instance, dpi)) {
        return false;
    }
    if (const UINT windowDpi = GetDpiForWindow(window_); windowDpi != dpi) {
        layOut(windowDpi);
        const SIZE resized = frameSize(windowDpi);
        SetWindowPos(window_, nullptr, 0, 0, resized.cx, resized.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    focus_ = controls_[COMMAND1_ROW];
    return true;
}

bool Form1::createControls(HINSTANCE instance, UINT dpi) {
    for (const std::size_t row : creationOrder()) {
        const ControlLayout& layout = CONTROLS[row];
        const ControlClass kind = controlClass(layout.kind);
        const DWORD style = WS_CHILD | WS_VISIBLE | kind.style |
                            (form1::takesFocus(layout) ? WS_TABSTOP : 0) |
                            (layout.enabled ? 0 : WS_DISABLED);
        const RECT area = pixelArea(layout, dpi);
        controls_[row] = CreateWindowExW(
            kind.exStyle, kind.name, fromUtf8(layout.caption).c_str(), style, area.left, area.top,
            area.right - area.left, area.bottom - area.top, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(layout.id))), instance, nullptr);
        if (controls_[row] == nullptr) {
            return false;
        }
        SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(layout)), FALSE);
        if (layout.kind == ControlKind::Label) {
            clipUnderFields(controls_[row], layout, dpi);
        }
        // A screen reader names each field after the label made before it;
        // the three VAT fields share a caption and tell theirs apart by this.
        if (layout.binding && !layout.binding->description.empty()) {
            giveScreenReaderTexts(controls_[row],
                                  {std::nullopt, fromUtf8(layout.binding->description)});
        }
        if (layout.kind == ControlKind::TextField) {
            // No length limit: 0 lifts it to the largest the control allows.
            SendMessageW(controls_[row], EM_SETLIMITTEXT, 0, 0);
            if (!layout.enabled && !keepTextLegible(controls_[row])) {
                return false;
            }
        }
    }
    return true;
}

// The fonts are made anew for the DPI; the controls let go of the old ones
// before they are deleted.
void Form1::layOut(UINT dpi) {
    Font captionFont(createCaptionFont(dpi));
    Font defaultFont(createMessageFont(dpi));
    std::swap(captionFont, captionFont_);
    std::swap(defaultFont, defaultFont_);
    std::array<Font, form1::FIELD_COUNT> fieldFonts = std::move(fieldFonts_);
    fieldFonts_ = {};
    for (std::size_t row = 0; row < CONTROLS.size(); ++row) {
        const ControlLayout& layout = CONTROLS[row];
        const RECT area = pixelArea(layout, dpi);
        MoveWindow(controls_[row], area.left, area.top, area.right - area.left,
                   area.bottom - area.top, TRUE);
        SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(layout)), TRUE);
        if (layout.kind == ControlKind::Label) {
            clipUnderFields(controls_[row], layout, dpi);
        }
        if (layout.binding) {
            fitFieldText(layout.binding->field);
        }
    }
}

HFONT Form1::fontOf(const ControlLayout& layout) const {
    if (layout.binding) {
        if (const Font& fitted = fieldFonts_[static_cast<std::size_t>(layout.binding->field)]) {
            return fitted.get();
        }
    }
    return layout.font == form1::ControlFont::Caption ? captionFont_.get() : defaultFont_.get();
}

// An amount's start alone, 1,43209875254 of 1,43209875254321E+16, would read
// as another number: a field too narrow for its text in the default font
// takes a smaller one. It is measured in the default font, in whose margins
// the field lays out its text; the field lets go of its old font before that
// is deleted.
void Form1::fitFieldText(FieldId id) {
    HWND field = control(id);
    SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont_.get()), FALSE);
    LOGFONTW font{};
    GetObjectW(defaultFont_.get(), sizeof font, &font);
    const LONG height = fittingHeight(field, defaultFont_.get(), fromUtf8(windowText(field)));
    Font fitted;
    if (height != font.lfHeight) {
        font.lfHeight = height;
        fitted.reset(CreateFontIndirectW(&font));
    }
    SendMessageW(field, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fitted ? fitted.get() : defaultFont_.get()), TRUE);
    std::swap(fitted, fieldFonts_[static_cast<std::size_t>(id)]);
}

LRESULT CALLBACK Form1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form != nullptr ? form->handleMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Form1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        onActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        onDestroyed();
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Form1::onCommand(int id, int code) {
    // Return goes to IDOK, as no button is the default: it presses Command1
    // only when the button has the focus. Escape's IDCANCEL presses nothing.
    if (id == IDOK) {
        if (GetFocus() == controls_[COMMAND1_ROW]) {
            press();
        }
        return;
    }
    const std::optional<ControlId> control = controlOfId(id);
    if (!control) {
        return;
    }
    const ControlLayout& layout = form1::layoutOf(*control);
    if (layout.kind == ControlKind::PushButton && code == BN_CLICKED) {
        press();
    } else if (layout.binding && code == EN_CHANGE) {
        fitFieldText(layout.binding->field);
        model_.editField(layout.binding->field, windowText(controls_[form1::rowOf(*control)]));
    }
}

// A window that is not a dialog gives the focus to itself when activated; the
// focus goes back to the control that had it, at first Command1.
void Form1::onActivate(bool active) {
    if (active) {
        SetFocus(focus_);
    } else if (HWND focus = GetFocus(); focus != nullptr && IsChild(window_, focus)) {
        focus_ = focus;
    }
}

void Form1::onDpiChanged(UINT dpi, const RECT& suggested) {
    layOut(dpi);
    const SIZE frame = frameSize(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, frame.cx, frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::onDestroyed() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    controls_ = {};
    focus_ = nullptr;
}

void Form1::dispatch(MSG message) {
    if (typeDecimalMark(message)) {
        return;
    }
    // Every key let go is seen, so that a key is held no longer.
    dispatching_ = pressInputOf(message, heldKeys_, false);
    if (!IsDialogMessageW(window_, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    dispatching_.reset();
}

// The keypad's decimal key types the decimal mark that amounts are read
// with, whatever character the keyboard layout gives it.
bool Form1::typeDecimalMark(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_DECIMAL ||
        GetParent(message.hwnd) != window_) {
        return false;
    }
    const std::optional<ControlId> control = controlOfId(GetDlgCtrlID(message.hwnd));
    if (!control || form1::layoutOf(*control).kind != ControlKind::TextField) {
        return false;
    }
    // As typed: it replaces the selection, can be undone, and the field
    // reports the change.
    SendMessageW(message.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(decimalMark_.c_str()));
    return true;
}

// Keys and clicks made while an evaluation runs wait in the queue and press
// the button once it has ended, as form1's rule says, unless a box came up
// meanwhile: its loop took them. A key that repeats, or that is held since
// the evaluation ended, presses nothing. The model refuses a press that
// arrives while an evaluation runs, such as a click that another program
// sends while a box is open.
void Form1::press() {
    if (dispatching_ && form1::inputOutcome(*dispatching_, {}) != form1::InputOutcome::Acts) {
        return;
    }
    // Text1 never takes the focus: the button, which keeps it, tells a screen
    // reader the total. Emptied first, so that the total is heard after every
    // press, also where it did not change.
    HWND button = controls_[COMMAND1_ROW];
    describeToScreenReader(button, {});
    ProgressBox progress(window_, marks_);
    ProgressBox* const outer = std::exchange(progress_, &progress);
    model_.runEvaluation(executableDirectory(), *this, progress);
    progress_ = outer;
    heldKeys_.takeHeld();
    describeToScreenReader(button,
                           fromUtf8(form1::totalAnnouncement(model_.fieldText(FieldId::Text1))));
}

HWND Form1::control(FieldId field) const {
    return controls_[form1::rowOf(form1::controlOf(field))];
}

void Form1::showFieldText(FieldId field, const std::string& text) {
    HWND edit = control(field);
    SetWindowTextW(edit, fromUtf8(text).c_str());
    // The field shows the start of what was written, in a font small enough
    // for all of it (fitted on EN_CHANGE); the model never writes
    // the field that is being typed into, so no caret is taken away.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

void Form1::notify(const std::string& message) {
    showRuleBox(form1::shownMessage(message, fromAnsiCodePage));
}

void Form1::notifyMessage(const Message& message) {
    showRuleBox(form1::shownMessage(message, fromAnsiCodePage));
}

// The reading waits while the box is open, and the progress box does not
// cover it.
void Form1::showRuleBox(const std::string& text) {
    if (progress_ != nullptr) {
        progress_->ruleBoxOpens();
    }
    showMessage(window_, text);
    if (progress_ != nullptr) {
        progress_->ruleBoxCloses();
    }
}

} // namespace velmarok::win32
