#include "window/form1/InputRule.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace velmarok::form1 {
namespace {

using test::NamedRow;
using enum InputOutcome;

struct InputRow : NamedRow {
    PressInput input;
    InputScene scene;
    InputOutcome outcome;
};

class InputRuleTable : public testing::TestWithParam<InputRow> {};

TEST_P(InputRuleTable, SaysWhatAPressDoes) {
    EXPECT_EQ(inputOutcome(GetParam().input, GetParam().scene), GetParam().outcome);
}

constexpr InputTime SHOWN = 10'000;
constexpr InputTime WRAP = std::numeric_limits<InputTime>::max();

constexpr InputScene IDLE{false, false, std::nullopt};
constexpr InputScene EVALUATING{true, false, std::nullopt};
// The box has been made, but is not yet on the screen.
constexpr InputScene BOX_BUILT{true, true, std::nullopt};
constexpr InputScene BOX_SHOWN{true, true, SHOWN};

INSTANTIATE_TEST_SUITE_P(
    Presses, InputRuleTable,
    testing::Values(
        InputRow{{"IdlePressActs"}, {SHOWN, false, false}, IDLE, Acts},
        InputRow{{"RepeatNeverPressesTheButton"}, {SHOWN, true, false}, IDLE, Dropped},
        InputRow{{"PressDuringTheEvaluationWaits"}, {SHOWN, false, false}, EVALUATING, Waits},
        InputRow{{"RepeatDuringTheEvaluationIsDropped"}, {SHOWN, true, false}, EVALUATING, Dropped},
        // However long the box takes to build, nothing reaches it before it shows.
        InputRow{{"KeyForABoxNotYetShown"}, {SHOWN + 5'000, false, true}, BOX_BUILT, Dropped},
        InputRow{{"KeyMadeBeforeTheBoxShowed"}, {SHOWN - 1, false, true}, BOX_SHOWN, Dropped},
        InputRow{{"KeyMadeAsTheBoxShowed"}, {SHOWN, false, true}, BOX_SHOWN, Dropped},
        InputRow{{"KeyMadeAfterTheBoxShowedCloses"}, {SHOWN + 1, false, true}, BOX_SHOWN, Acts},
        InputRow{{"RepeatNeverClosesABox"}, {SHOWN + 1'000, true, true}, BOX_SHOWN, Dropped},
        // While a box is open the window takes no input, not even later.
        InputRow{{"WindowInputWhileABoxIsOpen"}, {SHOWN + 1, false, false}, BOX_SHOWN, Dropped},
        InputRow{{"WindowInputWhileABoxIsBuilt"}, {SHOWN, false, false}, BOX_BUILT, Dropped},
        // The clock wraps around after 49.7 days.
        InputRow{{"ShownJustBeforeTheClockWraps"}, {2, false, true}, {true, true, WRAP - 2}, Acts},
        InputRow{
            {"MadeJustBeforeTheClockWraps"}, {WRAP - 2, false, true}, {true, true, 2}, Dropped}),
    test::rowName);

TEST(InputClockTest, KnowsNoMomentBeforeAnyInput) {
    EXPECT_FALSE(InputClock{}.inputTimeOf(SHOWN).has_value());
}

// A server's clock far from the program's: the least delay seen is the
// offset, so a key made a millisecond before the box showed stays before it.
TEST(InputClockTest, ConvertsByTheLeastDelaySeen) {
    constexpr InputTime OFFSET = 3'000'000'000;
    InputClock clock;
    clock.observe(100, 100 + OFFSET + 40);
    clock.observe(200, 200 + OFFSET + 2);
    clock.observe(300, 300 + OFFSET + 90);
    const std::optional<InputTime> shown = clock.inputTimeOf(1'000 + OFFSET + 2);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, 1'000U);
    EXPECT_FALSE(isAfter(999, *shown));
    EXPECT_TRUE(isAfter(1'001, *shown));
}

// The same clock (an X server or compositor on this machine): the moment
// stays where it is, up to the shortest delivery.
TEST(InputClockTest, KeepsAMomentOnASharedClock) {
    InputClock clock;
    clock.observe(WRAP - 5, WRAP - 5);
    clock.observe(WRAP, 1);
    EXPECT_EQ(clock.inputTimeOf(7), std::optional<InputTime>{7});
}

} // namespace
} // namespace velmarok::form1
