/*
 * Tables of rows check how a message box is chosen and how large it becomes. Each row gives
 * made-up toolkit measurements for one fixed screen, and the tests compare the kind of box chosen,
 * whether the toolkit was asked at all, and the size of a scrollable box. ROOM comes from boxRoom
 * itself, so rows built on it follow that function, whose own results are checked apart against
 * plain numbers.
 */
#include "window/form1/MessageBoxRule.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <string>

namespace velmarok::form1 {
namespace {

using test::NamedRow;
using enum MessageBoxKind;

// The part of the screen that windows may take.
constexpr BoxSize SCREEN{1280, 1000};
const std::string SHORT = "Fout berekening! 3 <> 3,1";
// Exactly at the bound, which counts bytes, so it is still measured; TOO_LONG is one byte past it.
const std::string LONGEST(MAX_NORMAL_BOX_BYTES, 'W');
const std::string TOO_LONG(MAX_NORMAL_BOX_BYTES + 1, 'W');
const BoxSize ROOM = boxRoom(SCREEN);

// The two rules: the box that a toolkit lays out before it is shown
// decides, or where the box is laid out only as it shows, the text at its
// narrowest within the room of the scrollable box.
enum class Rule { Box, Text };

struct BoxRow : NamedRow {
    Rule rule;
    std::string text;
    // What the toolkit measures; the text rule reads only its size.
    LaidOutBox measured;
    MessageBoxKind kind;
};

class BoxFor : public testing::TestWithParam<BoxRow> {};

TEST_P(BoxFor, TakesTheToolkitsBoxOnlyWhereItShowsTheWholeText) {
    const BoxRow& row = GetParam();
    bool measured = false;
    // Plays the toolkit: it notes that it was asked, and checks that the whole text reaches it
    // unchanged.
    const auto measure = [&](std::string_view text) {
        measured = true;
        EXPECT_EQ(text, row.text);
        return row.measured;
    };
    const MessageBoxKind kind =
        row.rule == Rule::Box
            ? boxForLaidOutBox(row.text, measure, SCREEN)
            : boxForText(
                  row.text, [&](std::string_view text) { return measure(text).size; }, SCREEN);
    EXPECT_EQ(kind, row.kind);
    // A text past the bound must be judged by its length, without asking the toolkit. The rows
    // with TOO_LONG carry measurements that would fit, so only the length can make them
    // Scrollable.
    EXPECT_EQ(measured, row.text.size() <= MAX_NORMAL_BOX_BYTES);
}

using enum Rule;

// Both limits are inclusive: 1280 by 1000 still fits the box rule and 640 by 500 the text rule,
// while one pixel more in either direction gives Scrollable.
INSTANTIATE_TEST_SUITE_P(
    Messages, BoxFor,
    testing::Values(
        BoxRow{{"BoxFits"}, Box, SHORT, {{300, 120}, true}, Normal},
        BoxRow{{"BoxAsLargeAsTheScreen"}, Box, SHORT, {SCREEN, true}, Normal},
        BoxRow{{"BoxCutsItsText"}, Box, SHORT, {{300, 120}, false}, Scrollable},
        BoxRow{{"BoxWiderThanTheScreen"}, Box, SHORT, {{1281, 120}, true}, Scrollable},
        BoxRow{{"BoxHigherThanTheScreen"}, Box, SHORT, {{300, 1001}, true}, Scrollable},
        BoxRow{{"LongestBoxMeasured"}, Box, LONGEST, {{300, 120}, true}, Normal},
        BoxRow{{"BoxTooLongToMeasure"}, Box, TOO_LONG, {{300, 120}, true}, Scrollable},
        BoxRow{{"TextFits"}, Text, SHORT, {{80, 70}, true}, Normal},
        BoxRow{{"TextAsLargeAsTheRoom"}, Text, SHORT, {ROOM, true}, Normal},
        BoxRow{{"WordWiderThanTheRoom"}, Text, SHORT, {{ROOM.width + 1, 70}, true}, Scrollable},
        BoxRow{{"LinesBeyondTheRoom"}, Text, SHORT, {{80, ROOM.height + 1}, true}, Scrollable},
        BoxRow{{"LongestTextMeasured"}, Text, LONGEST, {{80, 70}, true}, Normal},
        BoxRow{{"TextTooLongToMeasure"}, Text, TOO_LONG, {{80, 70}, true}, Scrollable}),
    test::rowName);

struct RoomRow : NamedRow {
    BoxSize screen;
    BoxSize room;
};

class BoxRoom : public testing::TestWithParam<RoomRow> {};

TEST_P(BoxRoom, IsHalfTheScreenEachWay) {
    const BoxSize room = boxRoom(GetParam().screen);
    EXPECT_EQ(room.width, GetParam().room.width);
    EXPECT_EQ(room.height, GetParam().room.height);
}

// Odd sizes round down: 1023 by 767 gives 511 by 383.
INSTANTIATE_TEST_SUITE_P(Screens, BoxRoom,
                         testing::Values(RoomRow{{"Wide"}, {1920, 1040}, {960, 520}},
                                         RoomRow{{"OddPixels"}, {1023, 767}, {511, 383}},
                                         RoomRow{{"Portrait"}, {800, 1280}, {400, 640}}),
                         test::rowName);

struct SizeRow : NamedRow {
    BoxSize text;
    BoxSize box;
};

// Margins, button and scroll bar of a box.
constexpr BoxSize AROUND{40, 60};

class ScrollableBoxSize : public testing::TestWithParam<SizeRow> {};

TEST_P(ScrollableBoxSize, IsJustBigEnoughForItsTextWithinTheRoom) {
    const BoxSize box = scrollableBoxSize(SCREEN, GetParam().text, AROUND);
    EXPECT_EQ(box.width, GetParam().box.width);
    EXPECT_EQ(box.height, GetParam().box.height);
}

// A text that fits gets its own size plus AROUND: 180 by 64 becomes 220 by 124. Once its height is
// too much, the box takes the room in both directions: for 300 by 441 a width of 340 would do, yet
// 640 by 500 is expected.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScrollableBoxSize,
    testing::Values(
        SizeRow{{"FourShortLines"}, {180, 64}, {220, 124}},
        SizeRow{{"ExactlyTheRoom"}, {ROOM.width - AROUND.width, ROOM.height - AROUND.height}, ROOM},
        SizeRow{{"LinesBeyondTheRoomTakeTheRoom"}, {300, 5000}, ROOM},
        SizeRow{{"OnePixelBeyondTheRoom"}, {300, ROOM.height - AROUND.height + 1}, ROOM},
        SizeRow{{"WrappedAtTheRoomsWidth"}, {ROOM.width - AROUND.width, 100}, {ROOM.width, 160}},
        SizeRow{{"HugeTextTakesTheRoom"}, {100000, 100000}, ROOM},
        SizeRow{{"NoText"}, {0, 0}, AROUND}),
    test::rowName);

} // namespace
} // namespace velmarok::form1
