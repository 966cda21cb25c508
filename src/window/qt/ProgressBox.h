#pragma once

// The box in which a long reading shows its progress: titled "Velmarok",
// the line "BON.TXT wordt gelezen …", a bar of the bytes read and the button
// "Stoppen", which Escape and the box's close button press too. It comes up
// once the reading has taken PROGRESS_BOX_DELAY, is modal for the whole
// application, and while it shows the reading handles the application's
// events between its read buffers, so the window repaints and the button is
// heard. While a rule's message box is open it hides.

#include "numbertext/NumberText.h"
#include "receipt/ReadingProgress.h"
#include "window/form1/ProgressBoxRule.h"

#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

namespace velmarok {

// The box's object name, by which tests tell it from a message box.
inline constexpr char PROGRESS_BOX_NAME[] = "velmarokProgressBox";

class ProgressBox : public ReadingProgress {
public:
    // The reading time starts now.
    ProgressBox(QWidget* parent, LocaleMarks marks);
    ~ProgressBox() override;
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    bool goOn(const ReadingState& state) override;

    // Around a rule's message box: the box hides, and the time the rule's
    // box is open does not count as reading.
    void ruleBoxOpens();
    void ruleBoxCloses();

private:
    void build();
    void showState(const ReadingState& state);

    QWidget* parent_;
    LocaleMarks marks_;
    form1::ProgressSchedule schedule_;
    std::unique_ptr<QDialog> box_;
    QProgressBar* bar_ = nullptr;
    QLabel* bytes_ = nullptr;
    bool stopped_ = false;
};

} // namespace velmarok
