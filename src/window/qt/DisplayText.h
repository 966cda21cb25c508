#pragma once

// Turns the bytes of a message into the text that the window shows. Messages
// are UTF-8, except where they quote a receipt line saved in Windows-1252;
// such bytes are shown as the letters they stand for there, never as
// replacement marks. A file name in a message is the file system's bytes,
// which are UTF-8 by convention: where they are not, replacement marks show
// that the name cannot be spelled, while the file itself was opened by its
// exact bytes.
//
// A message can be as long as a receipt line. Only its start is shown, at
// most MAX_SHOWN_BYTES of it, closed by an ellipsis, so that no box holds
// more than a reader can use or costs more than a few megabytes.

#include <QString>

#include <cstddef>
#include <string_view>

namespace velmarok {

inline constexpr std::size_t MAX_SHOWN_BYTES = std::size_t{64} * 1024;

// Valid UTF-8 is decoded as UTF-8; any other byte sequence is decoded as
// Windows-1252 as a whole.
QString displayText(std::string_view bytes);

// As above, except that where the message quotes fileName, those bytes are
// decoded as UTF-8 with a replacement mark for every byte that is not, and
// the text before and after it each as above.
QString displayText(std::string_view bytes, std::string_view fileName);

} // namespace velmarok
