#pragma once

// Where a text that is too long to show is cut, and how the cut is closed:
// the same rule for a receipt's token in a message and for a message in a
// box. A cut never ends inside a UTF-8 character, and "…" closes it.

#include <string>
#include <string_view>

namespace velmarok {

// "…" in UTF-8.
inline constexpr std::string_view ELLIPSIS = "\u2026";
// "…" in Windows-1252.
inline constexpr std::string_view WINDOWS_1252_ELLIPSIS = "\x85";

// The start of text that was cut after its last byte, less the UTF-8
// character that the cut broke. A text in another encoding loses at most
// three bytes.
std::string_view withoutBrokenCharacter(std::string_view text);

// text cut after its last byte as it is shown: without a broken character,
// closed by "…" in the encoding of what it follows (UTF-8 where that is
// valid UTF-8, otherwise Windows-1252, the code page of receipts in no
// Unicode encoding).
std::string closedCut(std::string_view text);

} // namespace velmarok
