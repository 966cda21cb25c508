#pragma once

// The push button of Form1, for keyboard users. Return and Enter press it
// while it has the focus, as Space does, without making it a default button:
// Enter in a text field still presses nothing. And while it has the focus it
// shows its focus frame, also at start, before any key has moved the focus
// (Qt's styles draw the frame only after that).

#include <QPushButton>

namespace velmarok {

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;
};

} // namespace velmarok
