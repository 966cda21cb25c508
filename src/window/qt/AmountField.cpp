#include "window/qt/AmountField.h"

#include "window/qt/AmountFieldAccessible.h"
#include "window/qt/FittedFont.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

namespace velmarok {

namespace {

// The margins that QLineEdit keeps between its contents and its line of
// text, which it does not publish.
constexpr int LINE_EDIT_HORIZONTAL_MARGIN = 2;
constexpr int LINE_EDIT_VERTICAL_MARGIN = 1;

} // namespace

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(amountFieldAccessible);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    keepTextLegible();
    connect(this, &QLineEdit::textChanged, this, &AmountField::fitText);
}

QRect AmountField::lineRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(LINE_EDIT_HORIZONTAL_MARGIN, LINE_EDIT_VERTICAL_MARGIN,
                  -LINE_EDIT_HORIZONTAL_MARGIN, -LINE_EDIT_VERTICAL_MARGIN);
}

QSize AmountField::textRoom() const {
    // A text as wide as the line is scrolled already, by the caret's pixel.
    const QRect line = lineRect();
    return {line.width() - 1, line.height()};
}

QString AmountField::shownText() const {
    if (hasFocus()) {
        return text();
    }
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRoom().width());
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

void AmountField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitText();
}

// The frame as the style draws it, and the shortened text where QLineEdit
// would put its line: centred in height, from the line's left edge.
void AmountField::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect line = lineRect();
    const int height = fontMetrics().height();
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(
        QRect(line.left(), line.top() + (line.height() - height + 1) / 2, line.width(), height),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

// Where the text fits, the field sets no font and takes the window's
// default, the desktop's; a font without a setting gives that back.
void AmountField::fitText() {
    const QFont wanted = QApplication::font(this);
    const QFont fitted = fittedFont(wanted, text(), textRoom());
    if (fitted == wanted) {
        if (testAttribute(Qt::WA_SetFont)) {
            setFont(QFont());
        }
    } else if (fitted != font()) {
        setFont(fitted);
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
