#pragma once

// A receipt saved as UTF-16 (what Windows editors call "Unicode"), turned
// into the UTF-8 bytes that the rest of the reader reads, piece by piece:
// a character cut between two reads comes out whole. A code unit that is no
// part of a character (a lone surrogate, an odd byte at the end) becomes
// U+FFFD. Runs of ASCII, most of a receipt, are copied many units at a time.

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

    // The most that one unit gives: three bytes for a character of the first
    // plane or for the U+FFFD of a lone surrogate (a surrogate pair gives
    // four for two units).
    static constexpr std::size_t MOST_PER_UNIT = 3;
    static_assert(GROWTH * sizeof(char16_t) >= MOST_PER_UNIT);
    // An earlier piece can leave a high surrogate that turns out lone and
    // one byte of a unit; the unit that the next byte completes then gives
    // two replacement marks' worth for one byte.
    static_assert(LARGEST_CARRY >= 2 * MOST_PER_UNIT);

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
