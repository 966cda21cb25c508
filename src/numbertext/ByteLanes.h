#pragma once

// Every compiler intrinsic of Velmarok is in this file: byte-parallel looks at
// a block of bytes, with SSE2, the instructions that every x86-64 machine has.
// The receipt reader finds its line ends and token ends through them, and the
// number reader gathers the digits of a short text. Each function has a plain
// twin in ByteLanes::portable that gives the same result byte by byte: it is
// what other machines build, and the tests hold the two against each other.

#include <bit>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMAROK_SSE2 1
#endif

namespace velmarok::lanes {

// What scanShortNumber sees in 16 bytes: a bit per byte, byte i in bit i.
struct ShortNumberLanes {
    unsigned digits;      // the digits from firstLane on
    unsigned decimals;    // the bytes equal to the decimal mark
    unsigned groupings;   // the bytes equal to the grouping mark
    std::uint64_t number; // the digits from firstLane on as one number, other bytes skipped
};

namespace portable {

inline std::uint64_t equalMask64(const char* block, char byte) {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 64; ++i) {
        mask |= static_cast<std::uint64_t>(block[i] == byte) << i;
    }
    return mask;
}

// decimal and grouping hold the mark in each of 16 bytes.
inline ShortNumberLanes scanShortNumber(const char* block, const char* decimal,
                                        const char* grouping, unsigned firstLane) {
    ShortNumberLanes lanes{0, 0, 0, 0};
    for (unsigned i = 0; i < 16; ++i) {
        const unsigned digit = static_cast<unsigned char>(block[i]) - unsigned{'0'};
        if (i >= firstLane && digit <= 9) {
            lanes.digits |= 1U << i;
            lanes.number = lanes.number * 10 + digit;
        }
        lanes.decimals |= static_cast<unsigned>(block[i] == decimal[0]) << i;
        lanes.groupings |= static_cast<unsigned>(block[i] == grouping[0]) << i;
    }
    return lanes;
}

} // namespace portable

#ifdef VELMAROK_SSE2

namespace sse2 {

// Bit i set where block[i] equals byte, for the 64 bytes at block.
inline std::uint64_t equalMask64(const char* block, char byte) {
    const __m128i wanted = _mm_set1_epi8(byte);
    const auto at = [&](int offset) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + offset));
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))));
    };
    return at(0) | at(16) << 16 | at(32) << 32 | at(48) << 48;
}

// The digits are gathered without a branch on where the marks stand: every
// byte gets a weight, 10 for a digit and 1 for anything else (whose value is
// 0), and neighbours are joined pairwise, left × weight of right + right, in
// three rounds of 16-bit multiply-adds; the two halves are joined in 64 bits.
inline ShortNumberLanes scanShortNumber(const char* block, const char* decimal,
                                        const char* grouping, unsigned firstLane) {
    // 16 bytes from KEEP + 16 - firstLane are 0 before firstLane and 0xFF from it on.
    alignas(16) static constexpr unsigned char KEEP[32] = {
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(KEEP + 16 - firstLane));
    // '0'..'9' become -128..-119 and every other byte something larger.
    const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>('0' + 128)));
    const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(-128 + 10), shifted), keep);
    const __m128i values = _mm_and_si128(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), isDigit);
    const __m128i weights =
        _mm_add_epi8(_mm_and_si128(isDigit, _mm_set1_epi8(9)), _mm_set1_epi8(1));

    const __m128i zero = _mm_setzero_si128();
    const __m128i rightIsOne = _mm_set1_epi32(0x10000);
    // For each pair of 16-bit lanes: the left multiplied by the right's weight.
    const auto weightOfRight = [&](__m128i w) {
        return _mm_or_si128(_mm_srli_epi32(w, 16), rightIsOne);
    };
    const auto weightOfPair = [](__m128i w) {
        return _mm_mullo_epi16(w, _mm_srli_epi32(w, 16));
    };
    const __m128i valuesLow = _mm_unpacklo_epi8(values, zero);
    const __m128i valuesHigh = _mm_unpackhi_epi8(values, zero);
    const __m128i weightsLow = _mm_unpacklo_epi8(weights, zero);
    const __m128i weightsHigh = _mm_unpackhi_epi8(weights, zero);
    // Pairs: at most 99 and a weight of at most 100.
    __m128i numbers = _mm_packs_epi32(_mm_madd_epi16(valuesLow, weightOfRight(weightsLow)),
                                      _mm_madd_epi16(valuesHigh, weightOfRight(weightsHigh)));
    __m128i pairWeights = _mm_packs_epi32(weightOfPair(weightsLow), weightOfPair(weightsHigh));
    // Fours: at most 9999 and 10^4, still within a signed 16-bit lane.
    numbers = _mm_madd_epi16(numbers, weightOfRight(pairWeights));
    const __m128i fourWeights = weightOfPair(pairWeights);
    // Eights: at most 99999999, in the two low 32-bit lanes.
    const __m128i halves = _mm_madd_epi16(_mm_packs_epi32(numbers, numbers),
                                          weightOfRight(_mm_packs_epi32(fourWeights, fourWeights)));
    const __m128i rightWeight =
        _mm_mul_epu32(_mm_srli_si128(fourWeights, 8), _mm_srli_si128(fourWeights, 12));
    const auto left = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_cvtsi128_si32(halves)));
    const auto right = static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 4))));
    const auto weight = static_cast<std::uint64_t>(_mm_cvtsi128_si64(rightWeight));

    const auto marks = [&](const char* mark) {
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mark));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lanes)));
    };
    return {static_cast<unsigned>(_mm_movemask_epi8(isDigit)), marks(decimal), marks(grouping),
            left * weight + right};
}

} // namespace sse2

using sse2::equalMask64;
using sse2::scanShortNumber;

#else

using portable::equalMask64;
using portable::scanShortNumber;

#endif

} // namespace velmarok::lanes
