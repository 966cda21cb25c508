#pragma once

// A text field of Form1. The numeric keypad's decimal key types the locale's
// decimal mark, as spreadsheets do, so that 4 . 9 5 on the keypad reads as
// 4,95 where the comma is the decimal mark; every other key types what it
// always types.
//
// A disabled field (Text1, the receipt total) keeps the disabled look of its
// frame and background, but draws its text in the colour of enabled text:
// the greyed text of the platform's disabled look is too faint to read an
// amount by (1.6 : 1 on Fusion's light palette).

#include <QLineEdit>
#include <QRect>
#include <QString>

namespace velmarok {

class AmountField : public QLineEdit {
    Q_OBJECT

public:
    explicit AmountField(QWidget* parent = nullptr);

    void setDecimalMark(const QString& mark) { decimalMark_ = mark; }

    // Where the caret is drawn, for a screen reader's character places.
    QRect caretRect() const { return cursorRect(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void keepTextLegible();

    QString decimalMark_;
};

} // namespace velmarok
