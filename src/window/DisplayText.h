#pragma once

// Turns the bytes of a message into the text that the window shows. Messages
// are UTF-8, except where they quote a receipt line saved in Windows-1252;
// such bytes are shown as the letters they stand for there, never as
// replacement marks.

#include <QString>

#include <string_view>

namespace velmarok {

// Valid UTF-8 is decoded as UTF-8; any other byte sequence is decoded as
// Windows-1252 as a whole.
QString displayText(std::string_view bytes);

} // namespace velmarok
