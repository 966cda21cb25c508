#pragma once

// The modal box in which Form1 shows one message: titled "Velmarok", the
// text as given, one OK button that is also the default, no icon. The window
// takes no input until it is closed.
//
// A message that fits the room form1 gives a box, laid out in the message
// font as narrowly as its words allow, goes to the system's message box. A
// longer one (a receipt line can be a megabyte without a blank) goes to a
// box of the program's own, just big enough for the text within the room
// form1 gives it: the text read-only and scrollable, OK below it, centred
// over the window. The text has the focus, a caret and the reading keys;
// Return and Escape close the box; a copy gives the message's own text.
// Screen readers find the message as the text's value.
//
// While a box is open, input that was typed before it showed and keys that
// the keyboard repeats are dropped: a Return held down or typed ahead would
// close a box that the user never saw.

#include <string_view>
#include <windows.h>

namespace velmarok::win32 {

// text: UTF-8, shaped for display. Returns once the user has closed the box.
void showMessage(HWND owner, std::string_view text);

} // namespace velmarok::win32
