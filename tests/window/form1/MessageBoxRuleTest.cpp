#include "window/form1/MessageBoxRule.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace velmarok::form1 {
namespace {

using test::NamedRow;

// A font whose every character is 10 pixels wide.
int monospaceWidth(std::string_view text) {
    const auto characters = std::ranges::count_if(
        text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
    return static_cast<int>(characters) * 10;
}

// Wraps beyond 50 characters, holds words of up to 80 and 10 lines.
constexpr NormalBoxLimits LIMITS{500, 800, 200, 20};

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

struct BoxRow : NamedRow {
    std::string text;
    MessageBoxKind kind;
};

class BoxFor : public testing::TestWithParam<BoxRow> {};

TEST_P(BoxFor, PicksTheScrollableBoxWheneverTheTextDoesNotFit) {
    EXPECT_EQ(boxFor(GetParam().text, monospaceWidth, LIMITS), GetParam().kind);
}

using enum MessageBoxKind;

INSTANTIATE_TEST_SUITE_P(
    Messages, BoxFor,
    testing::Values(
        BoxRow{{"Short"}, "Fout berekening! 3 <> 3,1", Normal}, BoxRow{{"Empty"}, "", Normal},
        BoxRow{{"WordAsWideAsTheBoxAllows"}, std::string(80, 'W'), Normal},
        BoxRow{{"WordWiderThanTheBoxAllows"}, std::string(81, 'W'), Scrollable},
        BoxRow{{"WideWordAfterOthers"},
               "Error, geen productprijs: " + std::string(81, 'W'),
               Scrollable},
        BoxRow{{"WideWordOnItsOwnLine"}, "Fout\n" + std::string(81, 'W'), Scrollable},
        // Letters with two bytes each are measured as the letters they are.
        BoxRow{{"TwoByteLetters"}, repeated("\u00E9", 80), Normal},
        BoxRow{{"TenLines"}, repeated("regel\n", 9) + "regel", Normal},
        BoxRow{{"ElevenLines"}, repeated("regel\n", 10) + "regel", Scrollable},
        BoxRow{{"ElevenLinesByCarriageReturns"}, repeated("regel\r", 10) + "regel", Scrollable},
        BoxRow{{"ElevenLinesByLineSeparators"}, repeated("regel\u2028", 10) + "regel", Scrollable},
        // 100 words of 4 letters wrap at 50 characters into 10 lines of 10.
        BoxRow{{"WordsThatWrapIntoTenLines"}, repeated("abcd ", 99) + "abcd", Normal},
        BoxRow{{"WordsThatWrapIntoElevenLines"}, repeated("abcd ", 100) + "abcd", Scrollable},
        // A long word widens the wrap: 90 words take 9 lines of 700 pixels
        // beside it, where 500 pixels would take 13.
        BoxRow{{"WiderWrapForALongWord"},
               std::string(70, 'W') + " " + repeated("abcdef ", 89) + "abcdef",
               Normal},
        BoxRow{{"LongerThanEverMeasured"}, std::string(MAX_NORMAL_BOX_BYTES + 1, 'a'), Scrollable}),
    test::rowName);

// Article names of every length in a price message: up to the widest word
// the box allows a normal box, beyond it the scrollable one.
TEST(BoxFor, ArticleNamesUpToTheWidestWord) {
    for (int length = 1; length <= 300; ++length) {
        const std::string text = "Error, geen productprijs: " + std::string(length, 'K');
        EXPECT_EQ(boxFor(text, monospaceWidth, LIMITS), length <= 80 ? Normal : Scrollable)
            << length;
    }
}

} // namespace
} // namespace velmarok::form1
