#include "text/Utf8.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace velmarok {
namespace {

using test::NamedRow;

// One sequence per row: how long the well-formed sequence it starts with is
// (0 for none), how many bytes one replacement mark then stands for, and the
// code point it spells where it is one.
struct SequenceRow : NamedRow {
    std::string bytes;
    std::size_t length;
    std::size_t maximalPart;
    char32_t point;
};

class Utf8Sequences : public testing::TestWithParam<SequenceRow> {};

TEST_P(Utf8Sequences, AreWellFormedOrMeasuredForTheirMark) {
    const SequenceRow& row = GetParam();
    const Utf8Sequence sequence = firstUtf8Sequence(row.bytes);
    EXPECT_EQ(sequence.length, row.length);
    EXPECT_EQ(sequence.maximalPart, row.maximalPart);
    const bool wellFormed = row.length == row.bytes.size();
    EXPECT_EQ(isValidUtf8(row.bytes), wellFormed);
    EXPECT_EQ(utf8CodePoint(row.bytes), wellFormed ? std::optional(row.point) : std::nullopt);
    EXPECT_EQ(withReplacementMarks(row.bytes) == row.bytes, wellFormed);
    if (wellFormed) {
        std::array<char, 4> written{};
        EXPECT_EQ(std::string(written.data(), putUtf8(row.point, written.data())), row.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Utf8Sequences,
    testing::Values(SequenceRow{{"Ascii"}, "a", 1, 1, U'a'},
                    SequenceRow{{"Nul"}, std::string(1, '\0'), 1, 1, 0},
                    SequenceRow{{"TwoBytes"}, "\xC3\xA9", 2, 2, U'\u00E9'},
                    SequenceRow{{"SmallestTwoBytes"}, "\xC2\x80", 2, 2, 0x80},
                    SequenceRow{{"ThreeBytes"}, "\xE2\x82\xAC", 3, 3, U'\u20AC'},
                    SequenceRow{{"SmallestThreeBytes"}, "\xE0\xA0\x80", 3, 3, 0x800},
                    SequenceRow{{"LastBeforeSurrogates"}, "\xED\x9F\xBF", 3, 3, 0xD7FF},
                    SequenceRow{{"FirstAfterSurrogates"}, "\xEE\x80\x80", 3, 3, 0xE000},
                    SequenceRow{{"FourBytes"}, "\xF0\x9F\x94\x8C", 4, 4, U'\U0001F50C'},
                    SequenceRow{{"SmallestFourBytes"}, "\xF0\x90\x80\x80", 4, 4, 0x10000},
                    SequenceRow{{"LargestCodePoint"}, "\xF4\x8F\xBF\xBF", 4, 4, 0x10FFFF},
                    SequenceRow{{"OverlongC0"}, "\xC0\xAF", 0, 1, 0},
                    SequenceRow{{"OverlongC1"}, "\xC1\xBF", 0, 1, 0},
                    SequenceRow{{"OverlongE0Smallest"}, "\xE0\x80\x80", 0, 1, 0},
                    SequenceRow{{"OverlongE0Largest"}, "\xE0\x9F\xBF", 0, 1, 0},
                    SequenceRow{{"OverlongF0Smallest"}, "\xF0\x80\x80\x80", 0, 1, 0},
                    SequenceRow{{"OverlongF0Largest"}, "\xF0\x8F\xBF\xBF", 0, 1, 0},
                    SequenceRow{{"FirstSurrogate"}, "\xED\xA0\x80", 0, 1, 0},
                    SequenceRow{{"LastSurrogate"}, "\xED\xBF\xBF", 0, 1, 0},
                    SequenceRow{{"BeyondLargestCodePoint"}, "\xF4\x90\x80\x80", 0, 1, 0},
                    SequenceRow{{"LeadF5"}, "\xF5\x80\x80\x80", 0, 1, 0},
                    SequenceRow{{"LoneContinuation"}, "\x80", 0, 1, 0},
                    SequenceRow{{"ByteFF"}, "\xFF", 0, 1, 0},
                    SequenceRow{{"CutThreeBytes"}, "\xE2\x82", 0, 2, 0},
                    SequenceRow{{"CutFourBytes"}, "\xF0\x9F\x94", 0, 3, 0},
                    SequenceRow{{"ThreeBytesEndedByAscii"},
                                "\xE2\x82"
                                "A",
                                0,
                                2,
                                0}),
    test::rowName);

// Every ill-formed part is one mark, as long as firstUtf8Sequence measures it.
TEST(Utf8Replacing, GivesOneMarkPerMaximalPart) {
    EXPECT_EQ(withReplacementMarks("a\xE2\x82"
                                   "b\xC0\xAF\xED\xA0\x80\xF0\x9F\x94\x8C"),
              "a\uFFFD"
              "b\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\U0001F50C");
}

TEST(Utf8CodePoint, IsForOneCharacterAlone) {
    EXPECT_EQ(utf8CodePoint(""), std::nullopt);
    EXPECT_EQ(utf8CodePoint("ab"), std::nullopt);
    EXPECT_EQ(utf8CodePoint("\u00A0 "), std::nullopt);
}

} // namespace
} // namespace velmarok
