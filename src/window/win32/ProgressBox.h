#pragma once

// The box in which a long reading shows its progress: titled "Velmarok",
// the line "BON.TXT wordt gelezen …", a bar of the bytes read and the button
// "Stoppen", which Escape and the box's close button press too. It comes up
// once the reading has taken PROGRESS_BOX_DELAY, centred over the window,
// which it disables as a modal box does; while it shows, the reading handles
// the thread's messages between its read buffers, so the window repaints
// and the button is heard. It takes input as every box does (form1's input
// rule): its own, made after it came on the screen, and none for the
// window. While a rule's message box is open it hides.

#include "numbertext/NumberText.h"
#include "window/form1/ProgressBoxRule.h"
#include "window/win32/MessageFont.h"
#include "window/win32/TypedInput.h"

#include <optional>
#include <windows.h>

namespace velmarok::win32 {

class ProgressBox : public form1::ReadingProgressBox {
public:
    ProgressBox(HWND owner, LocaleMarks marks);
    ~ProgressBox() override;
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void showBox(const ReadingState& state) override;
    void hideBox() override;
    void handleEvents() override;
    void fill(HWND dialog);
    void showState(const ReadingState& state);

    HWND owner_;
    LocaleMarks marks_;
    HWND box_ = nullptr;
    // When the box was last shown, in GetTickCount's milliseconds, and the
    // keys held then.
    std::optional<DWORD> shownAt_;
    HeldKeys held_;
    Font font_;
};

} // namespace velmarok::win32
