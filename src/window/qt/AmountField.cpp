#include "window/qt/AmountField.h"

#include "window/qt/AmountFieldAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>

namespace velmarok {

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(amountFieldAccessible);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    keepTextLegible();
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

void AmountField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // A new palette, the desktop's switch to a dark one among them, brings a
    // new colour of enabled text.
    if (event->type() == QEvent::PaletteChange) {
        keepTextLegible();
    }
}

void AmountField::keepTextLegible() {
    QPalette shown = palette();
    const QColor text = shown.color(QPalette::Active, QPalette::Text);
    if (shown.color(QPalette::Disabled, QPalette::Text) != text) {
        shown.setColor(QPalette::Disabled, QPalette::Text, text);
        setPalette(shown);
    }
}

} // namespace velmarok
