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
    // A held key presses once: its repeats would close the message boxes
    // that the press opens.
    if (!event->isAutoRepeat()) {
        click();
    }
    event->accept();
}

void CommandButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    if (hasFocus()) {
        option->state |= QStyle::State_KeyboardFocusChange;
    }
}

} // namespace velmarok
