#pragma once

// Text between the model's UTF-8 and the UTF-16 of the Win32 wide APIs.

#include <string>
#include <string_view>

namespace velmarok::win32 {

std::wstring fromUtf8(std::string_view text);
std::string toUtf8(std::wstring_view text);

// A message quotes receipt lines, whose bytes are in the system code page,
// around the program's own UTF-8 text. A message that is valid UTF-8 is
// decoded as UTF-8; any other is decoded from the ANSI code page as a whole,
// so a Windows-1252 receipt shows its accents.
std::wstring messageText(std::string_view bytes);

} // namespace velmarok::win32
