#pragma once

// Checks of an open message box, to be run while the box is on the screen
// (from a ModalAnswerer's inspection). They fail the running test function.

#include <QString>

class QWidget;

namespace velmarok::test {

// The box lies within the screen's available area, and its OK button is
// visible inside it.
void checkBoxFitsTheScreen(QWidget& box);

// The box shows text, whole, in a read-only area inside it that wraps every
// line within its width and scrolls down to the last line.
void checkWholeTextCanBeRead(QWidget& box, const QString& text);

} // namespace velmarok::test
