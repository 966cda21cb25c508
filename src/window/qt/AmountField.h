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
//
// A field shows its whole text, an amount's exponent among it: where the
// text is too wide for the desktop's font, the field draws it smaller
// (form1/FontFit.h). Its start alone, 1,43209875254 of
// 1,43209875254321E+16, would read as another number. Where even the
// smallest size is too wide, the field that is not being edited shows the
// text's start and end with an ellipsis between, 1,4320…321E+16: a number
// with digits visibly left out. Typing shows the text as every line edit
// does, scrolled to the caret; a screen reader always gets the whole text.

#include <QLineEdit>
#include <QRect>
#include <QSize>
#include <QString>

namespace velmarok {

class AmountField : public QLineEdit {
    Q_OBJECT

public:
    explicit AmountField(QWidget* parent = nullptr);

    void setDecimalMark(const QString& mark) { decimalMark_ = mark; }

    // Where the caret is drawn, for a screen reader's character places.
    QRect caretRect() const { return cursorRect(); }

    // The room that the field gives its line of text.
    QSize textRoom() const;
    // The text as the field draws it.
    QString shownText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keepTextLegible();
    void fitText();
    QRect lineRect() const;

    QString decimalMark_;
};

} // namespace velmarok
