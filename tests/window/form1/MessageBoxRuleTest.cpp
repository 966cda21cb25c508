#include "window/form1/MessageBoxRule.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <string>

namespace velmarok::form1 {
namespace {

using test::NamedRow;
using enum MessageBoxKind;

constexpr BoxSize SCREEN{1280, 1000};
const std::string SHORT_MESSAGE = "Fout berekening! 3 <> 3,1";
const std::string LONGEST_MEASURED(MAX_NORMAL_BOX_BYTES, 'W');
const std::string TOO_LONG_TO_MEASURE(MAX_NORMAL_BOX_BYTES + 1, 'W');

// A toolkit whose box is measured before it is shown: the box it lays out
// for the message decides.
struct LaidOutRow : NamedRow {
    std::string text;
    LaidOutBox box;
    MessageBoxKind kind;
};

class BoxForLaidOutBox : public testing::TestWithParam<LaidOutRow> {};

TEST_P(BoxForLaidOutBox, TakesTheToolkitsBoxWhereItShowsTheWholeTextOnTheScreen) {
    bool measured = false;
    const auto layOut = [&](std::string_view text) {
        measured = true;
        EXPECT_EQ(text, GetParam().text);
        return GetParam().box;
    };
    EXPECT_EQ(boxForLaidOutBox(GetParam().text, layOut, SCREEN), GetParam().kind);
    EXPECT_EQ(measured, GetParam().text.size() <= MAX_NORMAL_BOX_BYTES);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BoxForLaidOutBox,
    testing::Values(
        LaidOutRow{{"Fits"}, SHORT_MESSAGE, {{300, 120}, true}, Normal},
        LaidOutRow{{"AsLargeAsTheScreen"}, SHORT_MESSAGE, {SCREEN, true}, Normal},
        LaidOutRow{{"TextCut"}, SHORT_MESSAGE, {{300, 120}, false}, Scrollable},
        LaidOutRow{{"WiderThanTheScreen"}, SHORT_MESSAGE, {{1281, 120}, true}, Scrollable},
        LaidOutRow{{"HigherThanTheScreen"}, SHORT_MESSAGE, {{300, 1001}, true}, Scrollable},
        LaidOutRow{{"LongestMeasured"}, LONGEST_MEASURED, {{300, 120}, true}, Normal},
        LaidOutRow{{"TooLongToMeasure"}, TOO_LONG_TO_MEASURE, {{300, 120}, true}, Scrollable}),
    test::rowName);

// A toolkit whose box is laid out only as it shows: the text at its
// narrowest decides, within the scrollable box's room of 640 by 500.
struct TextRow : NamedRow {
    std::string text;
    BoxSize narrowest;
    MessageBoxKind kind;
};

class BoxForText : public testing::TestWithParam<TextRow> {};

TEST_P(BoxForText, TakesTheToolkitsBoxWhileTheNarrowestTextFitsTheScrollableBoxsRoom) {
    bool measured = false;
    const auto measure = [&](std::string_view text) {
        measured = true;
        EXPECT_EQ(text, GetParam().text);
        return GetParam().narrowest;
    };
    EXPECT_EQ(boxForText(GetParam().text, measure, SCREEN), GetParam().kind);
    EXPECT_EQ(measured, GetParam().text.size() <= MAX_NORMAL_BOX_BYTES);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BoxForText,
    testing::Values(TextRow{{"Fits"}, SHORT_MESSAGE, {80, 70}, Normal},
                    TextRow{{"AsLargeAsTheRoom"}, SHORT_MESSAGE, {640, 500}, Normal},
                    TextRow{{"WordWiderThanTheRoom"}, SHORT_MESSAGE, {641, 70}, Scrollable},
                    TextRow{{"LinesBeyondTheRoom"}, SHORT_MESSAGE, {80, 501}, Scrollable},
                    TextRow{{"LongestMeasured"}, LONGEST_MEASURED, {80, 70}, Normal},
                    TextRow{{"TooLongToMeasure"}, TOO_LONG_TO_MEASURE, {80, 70}, Scrollable}),
    test::rowName);

struct SizeRow : NamedRow {
    BoxSize screen;
    BoxSize box;
};

class ScrollableBoxSize : public testing::TestWithParam<SizeRow> {};

TEST_P(ScrollableBoxSize, TakesHalfTheScreenEachWay) {
    const BoxSize box = scrollableBoxSize(GetParam().screen);
    EXPECT_EQ(box.width, GetParam().box.width);
    EXPECT_EQ(box.height, GetParam().box.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrollableBoxSize,
                         testing::Values(SizeRow{{"Wide"}, {1920, 1040}, {960, 520}},
                                         SizeRow{{"OddPixels"}, {1023, 767}, {511, 383}},
                                         SizeRow{{"Portrait"}, {800, 1280}, {400, 640}}),
                         test::rowName);

} // namespace
} // namespace velmarok::form1
