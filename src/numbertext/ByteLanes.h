#pragma once

// Every compiler intrinsic of Velmarok is in this file: byte-parallel looks at
// a block of bytes, with SSE2, the instructions that every x86-64 machine has.
// The receipt reader finds its line ends and a short line's token ends
// through them. Each function has a plain twin in lanes::portable that gives
// the same result byte by byte: it is what other machines build, and the
// tests hold the two against each other.

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELMAROK_SSE2 1
#endif

namespace velmarok::lanes {

namespace portable {

inline std::uint64_t equalMask64(const char* block, char byte) {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 64; ++i) {
        mask |= static_cast<std::uint64_t>(block[i] == byte) << i;
    }
    return mask;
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

} // namespace sse2

using sse2::equalMask64;

#else

using portable::equalMask64;

#endif

} // namespace velmarok::lanes
