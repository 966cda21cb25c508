#pragma once

// The modal box in which the window shows one message: titled "Velmarok",
// the text exactly as given and as plain text, one OK button that is also
// the default, no icon. It blocks the whole application until it is closed.
//
// A message that Qt's message box, laid out for it unseen, would not show
// whole on the screen (a receipt line can be a megabyte without a space) is
// shown in a scrollable read-only text area that wraps anywhere: the box
// just big enough for the text, at most as form1 lets it be, with its OK
// button in reach and no part of the text cut off. The text has the focus
// and a caret that the reading keys move; Return and Escape still close the
// box, and a copy gives the message as it is, not as it wraps.

#include <QString>

class QWidget;

namespace velmarok {

// Returns once the user has closed the box.
void showMessage(QWidget* parent, const QString& text);

} // namespace velmarok
