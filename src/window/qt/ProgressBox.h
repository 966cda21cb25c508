#pragma once

// The box in which a long reading shows its progress: titled "Velmarok",
// the line "BON.TXT wordt gelezen …", a bar of the bytes read and the button
// "Stoppen", which Escape and the box's close button press too. It comes up
// once the reading has taken PROGRESS_BOX_DELAY, is modal for the whole
// application, and while it shows the reading handles the application's
// events between its read buffers, so the window repaints and the button is
// heard. It takes input as every box does (form1's input rule), and the
// window behind it none. While a rule's message box is open it hides.

#include "numbertext/NumberText.h"
#include "window/form1/ProgressBoxRule.h"
#include "window/qt/TypedInput.h"

#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

namespace velmarok {

// The box's object name, by which tests tell it from a message box.
inline constexpr char PROGRESS_BOX_NAME[] = "velmarokProgressBox";

class ProgressBox : public form1::ReadingProgressBox {
public:
    ProgressBox(QWidget* parent, LocaleMarks marks);
    ~ProgressBox() override;
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

private:
    void showBox(const ReadingState& state) override;
    void hideBox() override;
    void handleEvents() override;
    void build();

    QWidget* parent_;
    LocaleMarks marks_;
    std::unique_ptr<QDialog> box_;
    // Goes before the box does.
    std::unique_ptr<TypedAheadFilter> filter_;
    QProgressBar* bar_ = nullptr;
    QLabel* bytes_ = nullptr;
};

} // namespace velmarok
