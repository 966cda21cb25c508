#pragma once

// The program's one window on Windows: a button that evaluates BON.TXT beside
// the executable and seven amount fields with their captions, built from the
// layout table.
//
// Form1 computes nothing and converts no numbers. Every EN_CHANGE of a field
// goes to its CalculatorModel the moment the field sends it, every text that
// the model writes is put into its field unchanged, and every message of an
// evaluation is shown in its own modal box. The window procedure only routes
// messages to the handlers below; the Form1 lives in the window's
// GWLP_USERDATA.

#include "calculator/CalculatorModel.h"
#include "window/form1/Form1Layout.h"
#include "window/win32/MessageFont.h"
#include "window/win32/ProgressBox.h"
#include "window/win32/TypedInput.h"

#include <array>
#include <optional>
#include <string>
#include <windows.h>

namespace velmarok::win32 {

class Form1 : public FieldView, public UserNotifier {
public:
    explicit Form1(const LocaleMarks& marks);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Creates the window, still hidden, with every control and the focus
    // waiting on Command1; false when the system refused.
    bool create(HINSTANCE instance);
    HWND handle() const { return window_; }

    // Handles a message that the program's loop took from the queue: the
    // dialog manager gives the window Tab and Shift+Tab through the controls
    // and turns Return and Escape into IDOK and IDCANCEL; the keypad's
    // decimal key types the decimal mark.
    void dispatch(MSG message);

    void showFieldText(FieldId field, const std::string& text) override;
    // A message shows as form1::shownMessage shapes it; one told apart in
    // its parts shows each part by its kind.
    void notify(const std::string& message) override;
    void notifyMessage(const Message& message) override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(int id, int code);
    void onActivate(bool active);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void onDestroyed();
    // Shows one message of the rules, the progress box hidden meanwhile.
    void showRuleBox(const std::string& text);

    bool createControls(HINSTANCE instance, UINT dpi);
    void layOut(UINT dpi);
    HFONT fontOf(const form1::ControlLayout& layout) const;
    void fitFieldText(FieldId id);
    bool typeDecimalMark(const MSG& message);
    void press();
    HWND control(FieldId field) const;

    CalculatorModel model_;
    HWND window_ = nullptr;
    std::array<HWND, form1::CONTROLS.size()> controls_{};
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
    // The message that the loop dispatches, as the input rule sees it, while
    // it does; a box's own loop does not set it.
    std::optional<form1::PressInput> dispatching_;
    // The keys that were down when the last evaluation ended.
    HeldKeys heldKeys_;
    // What the keypad's decimal key types.
    std::wstring decimalMark_;
    LocaleMarks marks_;
    // The progress box of the evaluation under way, if one runs.
    ProgressBox* progress_ = nullptr;
    Font captionFont_;
    Font defaultFont_;
    // A field whose text is too wide for the default font shows it whole in
    // a smaller one of its own, by FieldId.
    std::array<Font, form1::FIELD_COUNT> fieldFonts_;
};

} // namespace velmarok::win32
