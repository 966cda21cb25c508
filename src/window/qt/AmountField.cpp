#include "window/qt/AmountField.h"

#include "window/qt/AmountFieldAccessible.h"

#include <QAccessible>
#include <QKeyEvent>

namespace velmarok {

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(amountFieldAccessible);
        return true;
    }();
    static_cast<void>(factoryInstalled);
}

void AmountField::keyPressEvent(QKeyEvent* event) {
    // The keypad's decimal key arrives as a keypad period, or as a keypad
    // comma where the keyboard layout gives it one.
    const bool keypadDecimal = event->modifiers().testFlag(Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (keypadDecimal && !decimalMark_.isEmpty() && !isReadOnly()) {
        insert(decimalMark_);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace velmarok
