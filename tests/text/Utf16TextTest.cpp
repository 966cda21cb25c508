#include "text/Utf16Text.h"

#include "text/ByteLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace velmarok {
namespace {

using namespace std::string_literals;

// The UTF-8 of bytes given to decoder in pieces of at most piece bytes.
std::string decodedInPieces(const std::string& bytes, std::size_t piece, bool bigEndian) {
    Utf16ToUtf8 decoder(bigEndian);
    std::string out(Utf16ToUtf8::GROWTH * bytes.size() + 2 * Utf16ToUtf8::LARGEST_CARRY, '\0');
    std::size_t size = 0;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        size += decoder.decode(bytes.data() + at, std::min(piece, bytes.size() - at),
                               out.data() + size);
    }
    size += decoder.finish(out.data() + size);
    out.resize(size);
    return out;
}

// Little-endian units as bytes, or big-endian.
std::string unitBytes(const std::vector<char16_t>& units, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : units) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A character cut anywhere between two pieces comes out whole; units that
// are no part of a character become U+FFFD.
TEST(Utf16ToUtf8, GivesTheSameTextWhereverItIsCut) {
    const std::string units = "A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE"
                              "\x00\xDC"
                              "B\0\x3D\xD8"
                              "C\0\x3D\xD8"s;
    const std::string expected = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD"
                                 "B\xEF\xBF\xBD"
                                 "C\xEF\xBF\xBD"s;
    for (std::size_t cut = 0; cut <= units.size() + 1; ++cut) {
        const std::string bytes = cut <= units.size() ? units : units + "Z";
        const std::size_t at = std::min(cut, bytes.size());
        Utf16ToUtf8 decoder(false);
        std::string out(4 * bytes.size() + Utf16ToUtf8::LARGEST_CARRY, '\0');
        std::size_t size = decoder.decode(bytes.data(), at, out.data());
        size += decoder.decode(bytes.data() + at, bytes.size() - at, out.data() + size);
        size += decoder.finish(out.data() + size);
        out.resize(size);
        EXPECT_EQ(out, cut <= units.size() ? expected : expected + "\xEF\xBF\xBD") << cut;
    }
}

// Runs of ASCII between other characters, in both byte orders, read in large
// pieces (runs copied eight units at a time) as they read a byte at a time
// (unit by unit).
TEST(Utf16ToUtf8, CopiesAsciiRunsAsUnitByUnit) {
    std::mt19937 random(20251230);
    const std::vector<char16_t> others = {0x00E9, 0x0080, 0x0100, 0x20AC, 0x7F00, 0xD83D, 0xDE00};
    for (int text = 0; text < 300; ++text) {
        std::vector<char16_t> units;
        while (units.size() < 200) {
            const std::size_t run = random() % 40;
            for (std::size_t i = 0; i < run; ++i) {
                units.push_back(static_cast<char16_t>(random() % 0x80));
            }
            units.push_back(others[random() % others.size()]);
        }
        for (const bool bigEndian : {false, true}) {
            const std::string bytes = unitBytes(units, bigEndian);
            const std::string expected = decodedInPieces(bytes, 1, bigEndian);
            for (const std::size_t piece : {bytes.size(), std::size_t{17}, std::size_t{64}}) {
                ASSERT_EQ(decodedInPieces(bytes, piece, bigEndian), expected) << text;
            }
        }
    }
}

// No piece gives more than GROWTH bytes a byte plus LARGEST_CARRY, whatever
// an earlier piece left: three-byte characters, lone surrogates before
// them, and pieces that start with a unit's second byte.
TEST(Utf16ToUtf8, StaysWithinItsBound) {
    const std::vector<std::vector<char16_t>> texts = {
        std::vector<char16_t>(4096, 0x20AC),
        {0xD83D, 0x20AC, 0xD83D, 0x20AC, 0xD83D, 0x20AC, 0xD83D, 0x20AC},
        std::vector<char16_t>(4096, 0xDC00),
        {0xD83D, 0xDE00, 0xD83D, 0xDE00, 0x20AC, 0xFFFF, 0xD800, 0xD800}};
    for (const std::vector<char16_t>& text : texts) {
        for (const bool bigEndian : {false, true}) {
            const std::string bytes = unitBytes(text, bigEndian);
            for (std::size_t carry = 0; carry < 4; ++carry) {
                Utf16ToUtf8 decoder(bigEndian);
                std::vector<char> out(4 * bytes.size() + 64);
                ASSERT_LE(decoder.decode(bytes.data(), carry, out.data()),
                          Utf16ToUtf8::GROWTH * carry + Utf16ToUtf8::LARGEST_CARRY);
                const std::size_t rest = bytes.size() - carry;
                ASSERT_LE(decoder.decode(bytes.data() + carry, rest, out.data()),
                          Utf16ToUtf8::GROWTH * rest + Utf16ToUtf8::LARGEST_CARRY)
                    << carry;
                ASSERT_LE(decoder.finish(out.data()), Utf16ToUtf8::LARGEST_CARRY);
            }
        }
    }
}

#ifdef VELMAROK_SSE2
// The SSE2 copy of ASCII units and its plain twin copy the same units, on
// random runs of units that are mostly ASCII, from every start in a block.
TEST(ByteLanes, AsciiUnitsAgreeWithTheirPlainTwin) {
    std::mt19937 random(20251231);
    for (int i = 0; i < 20'000; ++i) {
        std::vector<char16_t> block(64);
        for (char16_t& unit : block) {
            const bool other = random() % 48 == 0;
            unit = static_cast<char16_t>(other ? random() : random() % 0x80);
        }
        const std::size_t count = random() % 64;
        for (const bool bigEndian : {false, true}) {
            const std::string units = unitBytes(block, bigEndian);
            std::string fast(64, '\0');
            std::string plain(64, '\0');
            ASSERT_EQ(lanes::sse2::asciiUnits(units.data(), count, bigEndian, fast.data()),
                      lanes::portable::asciiUnits(units.data(), count, bigEndian, plain.data()));
            ASSERT_EQ(fast, plain);
        }
    }
}
#endif

} // namespace
} // namespace velmarok
