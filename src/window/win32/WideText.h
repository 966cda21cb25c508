#pragma once

// Text between the model's UTF-8 and the UTF-16 of the Win32 wide APIs.

#include <string>
#include <string_view>

namespace velmarok::win32 {

std::wstring fromUtf8(std::string_view text);
std::string toUtf8(std::wstring_view text);

// The UTF-8 of text in the system's ANSI code page, in which receipts are
// saved (Windows-1252 in Western Europe).
std::string fromAnsiCodePage(std::string_view bytes);

} // namespace velmarok::win32
