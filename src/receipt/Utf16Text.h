#pragma once

// A receipt saved as UTF-16 (what Windows editors call "Unicode"), turned
// into the UTF-8 bytes that the rest of the reader reads, piece by piece:
// a character cut between two reads comes out whole. A code unit that is no
// part of a character (a lone surrogate, an odd byte at the end) becomes
// U+FFFD.

#include <cstddef>
#include <cstdint>

namespace velmarok {

class Utf16ToUtf8 {
public:
    explicit Utf16ToUtf8(bool bigEndian) : bigEndian_(bigEndian) {}

    // At most this many bytes come out per byte that goes in, plus
    // LARGEST_CARRY for what an earlier piece left over.
    static constexpr std::size_t GROWTH = 2;
    static constexpr std::size_t LARGEST_CARRY = 8;

    // Writes the UTF-8 of bytes to out; gives the count written.
    std::size_t decode(const char* bytes, std::size_t size, char* out);
    // What is left over at the end of the text.
    std::size_t finish(char* out);

private:
    std::size_t unit(char16_t unit, char* out);

    bool bigEndian_;
    bool oddBytePending_ = false;
    unsigned char oddByte_ = 0;
    char16_t highSurrogate_ = 0;
};

} // namespace velmarok
