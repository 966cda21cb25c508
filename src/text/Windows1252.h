#pragma once

// Windows-1252, the 8-bit code page in which Windows editors save a receipt
// ("ANSI"): one table, read both ways. It differs from Latin-1 only in 0x80
// to 0x9F. The five bytes it leaves undefined there (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 controls of the same number, as Windows itself maps
// them: every byte is a character, shown as the window would show it, and
// every such character has its byte back.

#include <optional>
#include <string>
#include <string_view>

namespace velmarok {

char32_t windows1252Character(unsigned char byte);

// The byte that stands for character, if the code page has one.
std::optional<char> windows1252Byte(char32_t character);

// The UTF-8 of text.
std::string fromWindows1252(std::string_view text);

} // namespace velmarok
