#pragma once

// The font in which a control of Form1 shows its text whole: the font it
// wants, made smaller where the text would not fit its box (the rule is in
// form1/FontFit.h), and what room each kind of control gives its text.

#include <QFont>
#include <QPushButton>
#include <QSize>
#include <QString>

namespace velmarok {

// wanted itself where text fits within room, its width and its line's
// height, in it; else wanted at the largest pixel size at which it does.
QFont fittedFont(const QFont& wanted, const QString& text, QSize room);

// Where the style draws a push button's text: inside its bevel and the
// margin that the button's size hint leaves beside the text.
QSize buttonTextRoom(const QPushButton& button);

} // namespace velmarok
