#pragma once

// Every compiler intrinsic of Velmarok is in this file: byte-parallel looks at
// a block of bytes, with SSE2, the instructions that every x86-64 machine has.
// The receipt reader finds its line ends and a short line's token ends
// through them, the number reader the digits of a common amount, and the
// UTF-16 reader the runs of ASCII that it copies many units at a time. Each
// function has a plain twin in lanes::portable that gives
// the same result byte by byte: it is what other machines build, and the
// tests hold the two against each other.

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMAROK_SSE2 1
#endif

namespace velmarok::lanes {

// What commonAmountLanes sees in 16 bytes, byte i in bit i: the digits from
// firstLane on, and those digits read as an amount in cents whose decimal
// mark is byte 13 and, when grouped is 1 (not 0), whose grouping mark is
// byte 9. An index, not a flag, so that choosing the layout takes no branch.
struct AmountLanes {
    unsigned digits;
    // Signed, as a double is made from a signed number in one instruction;
    // at most 8 digits fit.
    std::int32_t cents;
};

// The weight of the digit in byte i of an amount that ends at byte 15, in
// cents: from the end, two fraction digits, the decimal mark, then at most
// six whole digits, with the grouping mark after the third when grouped.
inline constexpr std::int32_t CENTS_WEIGHTS[2][16] = {
    {0, 0, 0, 0, 0, 0, 0, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100, 0, 10, 1},
    {0, 0, 0, 0, 0, 0, 10'000'000, 1'000'000, 100'000, 0, 10'000, 1'000, 100, 0, 10, 1}};

namespace portable {

inline AmountLanes commonAmountLanes(const char* block, std::size_t firstLane, unsigned grouped) {
    AmountLanes lanes{0, 0};
    for (std::size_t i = firstLane; i < 16; ++i) {
        const unsigned digit = static_cast<unsigned char>(block[i]) - unsigned{'0'};
        if (digit <= 9) {
            lanes.digits |= 1U << i;
            lanes.cents += static_cast<std::int32_t>(digit) * CENTS_WEIGHTS[grouped][i];
        }
    }
    return lanes;
}

template <unsigned BYTES> std::uint64_t equalMask(const char* block, char byte) {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < BYTES; ++i) {
        mask |= static_cast<std::uint64_t>(block[i] == byte) << i;
    }
    return mask;
}

// Copies the ASCII units that the count UTF-16 units at units start with to
// out, a byte each; gives how many.
inline std::size_t asciiUnits(const char* units, std::size_t count, bool bigEndian, char* out) {
    const std::size_t high = bigEndian ? 0 : 1;
    std::size_t ascii = 0;
    for (; ascii < count; ++ascii) {
        const auto low = static_cast<unsigned char>(units[2 * ascii + 1 - high]);
        if (units[2 * ascii + high] != 0 || low >= 0x80) {
            break;
        }
        out[ascii] = static_cast<char>(low);
    }
    return ascii;
}

} // namespace portable

#ifdef VELMAROK_SSE2

namespace sse2 {

// Bit i set where block[i] equals byte, for the BYTES bytes at block: 16,
// 32 or 64.
template <unsigned BYTES> std::uint64_t equalMask(const char* block, char byte) {
    static_assert(BYTES == 16 || BYTES == 32 || BYTES == 64);
    const __m128i wanted = _mm_set1_epi8(byte);
    std::uint64_t mask = 0;
    for (unsigned offset = 0; offset < BYTES; offset += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + offset));
        mask |= static_cast<std::uint64_t>(
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))))
                << offset;
    }
    return mask;
}

// The digits times their weights in two 16-bit multiply-adds: bytes 8 to 15
// (weights up to 10^7 kept as weight / 10^4 for bytes 7 and 8 from the
// end), and bytes 6 and 7 (all of them / 10^4); the parts are joined in 32
// bits at the end.
inline AmountLanes commonAmountLanes(const char* block, std::size_t firstLane, unsigned grouped) {
    // 16 bytes from KEEP + 16 - firstLane are 0 before firstLane and 0xFF from it on.
    alignas(16) static constexpr unsigned char KEEP[32] = {
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Bytes 8 to 15 in pairs: the first pair in 10^4 cents, the others in cents.
    alignas(16) static constexpr std::int16_t LAST_EIGHT[2][8] = {
        {100, 10, 10'000, 1'000, 100, 0, 10, 1}, {10, 0, 10'000, 1'000, 100, 0, 10, 1}};
    // Bytes 6 and 7, in 10^4 cents.
    alignas(16) static constexpr std::int16_t FIRST_EIGHT[2][8] = {{0, 0, 0, 0, 0, 0, 0, 1'000},
                                                                   {0, 0, 0, 0, 0, 0, 1'000, 100}};
    const auto load = [](const void* at) {
        return _mm_loadu_si128(static_cast<const __m128i*>(at));
    };
    const __m128i values = _mm_sub_epi8(load(block), _mm_set1_epi8('0'));
    const __m128i isDigit =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values),
                      load(KEEP + 16 - firstLane));
    const __m128i digits = _mm_and_si128(values, isDigit);
    const __m128i zero = _mm_setzero_si128();
    const int group = grouped ? 1 : 0;
    const __m128i last = _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), load(LAST_EIGHT[group]));
    const __m128i first = _mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), load(FIRST_EIGHT[group]));
    // 32-bit lane 0: the parts in 10^4 cents; lanes 1 to 3: the parts in cents,
    // added up in lane 1.
    const __m128i parts = _mm_add_epi32(last, _mm_srli_si128(first, 12));
    const __m128i pairs = _mm_add_epi32(parts, _mm_shuffle_epi32(parts, _MM_SHUFFLE(0, 0, 3, 0)));
    const __m128i all = _mm_add_epi32(pairs, _mm_shuffle_epi32(parts, _MM_SHUFFLE(0, 0, 2, 0)));
    const std::int32_t tenThousands = _mm_cvtsi128_si32(parts);
    const std::int32_t units = _mm_cvtsi128_si32(_mm_shuffle_epi32(all, _MM_SHUFFLE(0, 0, 0, 1)));
    return {static_cast<unsigned>(_mm_movemask_epi8(isDigit)), tenThousands * 10'000 + units};
}

// Eight units a block: a unit is ASCII where its bits outside the low seven
// are 0, in lanes read as little endian (a big-endian unit has its low byte
// second), and the block's units packed to bytes are stored at once. Two
// blocks a step while both are ASCII (a UTF-16 receipt then costs 1.25x its
// UTF-8 twin, not 1.33x); the units after the last whole block, and those
// from the block that ends the run on, go unit by unit.
inline std::size_t asciiUnits(const char* units, std::size_t count, bool bigEndian, char* out) {
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(bigEndian ? 0x80FF : 0xFF80));
    const __m128i zero = _mm_setzero_si128();
    std::size_t ascii = 0;
    const auto load = [&](std::size_t unit) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * unit));
    };
    for (; ascii + 16 <= count; ascii += 16) {
        __m128i first = load(ascii);
        __m128i second = load(ascii + 8);
        const auto isAscii = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(first, second), notAscii), zero)));
        if (isAscii != 0xFFFF) {
            break;
        }
        if (bigEndian) {
            first = _mm_srli_epi16(first, 8);
            second = _mm_srli_epi16(second, 8);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + ascii), _mm_packus_epi16(first, second));
    }
    for (; ascii + 8 <= count; ascii += 8) {
        __m128i block = load(ascii);
        const auto isAscii = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(block, notAscii), zero)));
        if (isAscii != 0xFFFF) {
            break;
        }
        if (bigEndian) {
            block = _mm_srli_epi16(block, 8);
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + ascii), _mm_packus_epi16(block, zero));
    }
    return ascii + portable::asciiUnits(units + 2 * ascii, count - ascii, bigEndian, out + ascii);
}

} // namespace sse2

using sse2::asciiUnits;
using sse2::commonAmountLanes;
using sse2::equalMask;

#else

using portable::asciiUnits;
using portable::commonAmountLanes;
using portable::equalMask;

#endif

} // namespace velmarok::lanes
