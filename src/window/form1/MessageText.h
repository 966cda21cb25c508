#pragma once

// How a message becomes the text that a box shows, written once for every
// toolkit; a window only converts the UTF-8 it is given to its own strings.
//
// Messages are UTF-8, except where they quote a receipt line saved in an
// 8-bit code page; such bytes are shown as the letters they stand for there
// (Windows-1252 unless the platform names another), never as replacement
// marks. A file name in a message is the file system's bytes, which are
// UTF-8 by convention: where they are not, replacement marks show that the
// name cannot be spelled, while the file itself was opened by its exact
// bytes.
//
// A control character other than a tab or a line break (a NUL in an article
// name) is shown as its picture, "␀" for a NUL, as both windows' boxes show
// it: left as it is, one box stops at a NUL and another draws a blank box.
//
// A message can be as long as a receipt line. Only its start is shown, at
// most MAX_SHOWN_BYTES of it, closed by an ellipsis, so that no box holds
// more than a reader can use or costs more than a few megabytes.

#include "receipt/Message.h"
#include "text/TextCut.h"
#include "text/Windows1252.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmarok::form1 {

inline constexpr std::size_t MAX_SHOWN_BYTES = std::size_t{64} * 1024;

// "…", which closes a message that is cut.
using velmarok::ELLIPSIS;

// The UTF-8 of text in an 8-bit code page.
using EightBitDecoder = std::string (*)(std::string_view text);

using velmarok::fromWindows1252;

// Each part by its kind: the wording as it is; a receipt's text as it is
// where all of it is valid UTF-8, or else decoded from the 8-bit code page as
// a whole, so that its start reads as the whole would; a file name as UTF-8
// with a replacement mark for every ill-formed sequence.
std::string shownMessage(const Message& message, EightBitDecoder eightBit = fromWindows1252);

// A text that is not told apart in parts, read as a receipt's text.
std::string shownMessage(std::string_view bytes, EightBitDecoder eightBit = fromWindows1252);

} // namespace velmarok::form1
