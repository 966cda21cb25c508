#pragma once

// The box in which a long reading shows its progress: titled "Velmarok",
// the line "BON.TXT wordt gelezen …", a bar of the bytes read and the button
// "Stoppen", which Escape and the box's close button press too. It comes up
// once the reading has taken PROGRESS_BOX_DELAY, centred over the window,
// which it disables as a modal box does; while it shows, the reading handles
// the thread's messages between its read buffers, so the window repaints
// and the button is heard. Input for the window stays in the queue until
// the evaluation has ended. While a rule's message box is open it hides.

#include "numbertext/NumberText.h"
#include "receipt/ReadingProgress.h"
#include "window/form1/ProgressBoxRule.h"
#include "window/win32/MessageFont.h"

#include <windows.h>

namespace velmarok::win32 {

class ProgressBox : public ReadingProgress {
public:
    // The reading time starts now.
    ProgressBox(HWND owner, LocaleMarks marks);
    ~ProgressBox() override;
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    bool goOn(const ReadingState& state) override;

    // Around a rule's message box: the box hides, and the time the rule's
    // box is open does not count as reading.
    void ruleBoxOpens();
    void ruleBoxCloses();

private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void fill(HWND dialog);
    void show();
    void hide();
    void showState(const ReadingState& state);
    void handleMessages();

    HWND owner_;
    LocaleMarks marks_;
    form1::ProgressSchedule schedule_;
    HWND box_ = nullptr;
    Font font_;
    bool stopped_ = false;
};

} // namespace velmarok::win32
