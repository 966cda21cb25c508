#pragma once

// Well-formed UTF-8, decided in one place for the number reader, the receipt
// reader, its messages and the window that shows them: no overlong forms, no
// surrogates, nothing beyond U+10FFFF; and the one writer of a code point as
// UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmarok {

struct Utf8Sequence {
    // Of the well-formed sequence that bytes start with; 0 where they start
    // with none.
    std::size_t length;
    // Where length is 0: how many bytes one replacement mark stands for, the
    // longest start of a sequence that could still have become one (at
    // least 1).
    std::size_t maximalPart;
};

// bytes is not empty.
Utf8Sequence firstUtf8Sequence(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

// The code point of character where it is one well-formed sequence and
// nothing more.
std::optional<char32_t> utf8CodePoint(std::string_view character);

// Writes point as UTF-8 into out, which has room for four bytes; gives how
// many it wrote.
std::size_t putUtf8(char32_t point, char* out);

// Appends point to text as UTF-8.
void appendUtf8(std::string& text, char32_t point);

// bytes with every ill-formed part (as firstUtf8Sequence measures it)
// replaced by U+FFFD; a byte order mark stays a character like any other.
std::string withReplacementMarks(std::string_view bytes);

} // namespace velmarok
