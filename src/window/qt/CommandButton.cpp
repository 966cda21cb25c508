#include "window/qt/CommandButton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

namespace velmarok {

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A held key presses once: its repeats never reach a button
    // (TypedInput.h), so they close none of the boxes that the press opens.
    click();
    event->accept();
}

void CommandButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    if (hasFocus()) {
        option->state |= QStyle::State_KeyboardFocusChange;
    }
}

} // namespace velmarok
