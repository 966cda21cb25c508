#pragma once

// Searching bytes eight at a time, for the reader's line ends and the
// evaluator's token ends. A receipt is mostly short lines of short tokens,
// where a library search costs more in its call than in its scan.

#include <bit>
#include <cstdint>
#include <cstring>

namespace velmarok::bytewords {

constexpr std::size_t WORD_SIZE = sizeof(std::uint64_t);

// The eight bytes at bytes as one word, the first byte least significant.
inline std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = std::byteswap(word);
    }
    return word;
}

// 0x80 in every byte of word that equals byte, 0 in every other byte. No
// carry crosses from one byte into the next, so every marked byte is exact,
// not only the lowest.
inline std::uint64_t bytesEqualTo(std::uint64_t word, char byte) {
    constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101;
    constexpr std::uint64_t LOW_BITS = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t zeroWhereEqual = word ^ (EVERY_BYTE * static_cast<unsigned char>(byte));
    return ~(((zeroWhereEqual & LOW_BITS) + LOW_BITS) | zeroWhereEqual | LOW_BITS);
}

// The marks of bytesEqualTo gathered into the low eight bits, bit i for
// byte i. The multiplication moves each mark to its own bit of the top byte,
// and no two partial products meet, so nothing carries.
inline unsigned markedBytesAsBits(std::uint64_t marks) {
    constexpr std::uint64_t GATHER = 0x0102040810204080;
    return static_cast<unsigned>(((marks >> 7) * GATHER) >> 56);
}

} // namespace velmarok::bytewords
