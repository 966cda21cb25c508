/*
 * Checks when the progress box appears during a reading and what it then says. The first table
 * plays a list of timed events into one ProgressSchedule, which answers at each read buffer
 * whether to show the box and handle window events, and which is told when a rule's box opens and
 * closes. The times are passed in, so no test waits. The second table checks the bar's position
 * and its text, both worked out from the bytes read and a file size that may be unknown.
 */
#include "window/form1/ProgressBoxRule.h"

#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmarok::form1 {
namespace {

using namespace std::chrono_literals;
using test::NamedRow;

// The last whole millisecond at which the box must still be hidden.
constexpr ReadingClock::duration JUST_UNDER = PROGRESS_BOX_DELAY - 1ms;

// What happens during one reading, in milliseconds from its start.
struct Event {
    // Events are played in the order listed, so their times must not go back. Only ReadBuffer
    // yields a step to compare; the other two just change the schedule's state.
    enum Kind { ReadBuffer, RuleBoxOpens, RuleBoxCloses } kind;
    ReadingClock::duration at;
    // For a read buffer: what the window then does.
    ProgressStep step{};
};

struct ScheduleRow : NamedRow {
    std::vector<Event> events;
};

class ProgressBoxSchedule : public testing::TestWithParam<ScheduleRow> {};

TEST_P(ProgressBoxSchedule, ShowsTheBoxAfterTheReadingTimeAlone) {
    const ReadingClock::time_point start{};
    // One schedule lives through the whole row, since each answer depends on the events before it.
    ProgressSchedule schedule(start);
    for (std::size_t event = 0; event < GetParam().events.size(); ++event) {
        const Event& happens = GetParam().events[event];
        switch (happens.kind) {
        case Event::ReadBuffer: {
            const ProgressStep step = schedule.atReadBuffer(start + happens.at);
            // The event's index tells which entry of the row failed, as they all share these two
            // checks.
            EXPECT_EQ(step.showBox, happens.step.showBox) << "event " << event;
            EXPECT_EQ(step.handleEvents, happens.step.handleEvents) << "event " << event;
            break;
        }
        case Event::RuleBoxOpens:
            schedule.ruleBoxOpened(start + happens.at);
            break;
        case Event::RuleBoxCloses:
            schedule.ruleBoxClosed(start + happens.at);
            break;
        }
    }
}

constexpr ProgressStep HIDDEN{false, false};
constexpr ProgressStep SHOWN{true, false};
constexpr ProgressStep SHOWN_AND_HANDLED{true, true};

// In the row with a rule's box from 200 ms to 5 s, 200 ms of reading are already counted when it
// opens, so the delay is reached at 5 s plus the delay less 200 ms. Rows that expect the box at
// 600 ms hold only while PROGRESS_BOX_DELAY is no longer than that.
INSTANTIATE_TEST_SUITE_P(
    Reading, ProgressBoxSchedule,
    testing::Values(
        ScheduleRow{{"ShortReadingNeverShowsIt"},
                    {{Event::ReadBuffer, 1ms, HIDDEN}, {Event::ReadBuffer, JUST_UNDER, HIDDEN}}},
        ScheduleRow{{"ShowsAtTheDelayAndPaintsAtOnce"},
                    {{Event::ReadBuffer, JUST_UNDER, HIDDEN},
                     {Event::ReadBuffer, PROGRESS_BOX_DELAY, SHOWN_AND_HANDLED}}},
        ScheduleRow{{"HandlesEventsOncePerInterval"},
                    {{Event::ReadBuffer, PROGRESS_BOX_DELAY, SHOWN_AND_HANDLED},
                     {Event::ReadBuffer, PROGRESS_BOX_DELAY + EVENT_INTERVAL - 1ms, SHOWN},
                     {Event::ReadBuffer, PROGRESS_BOX_DELAY + EVENT_INTERVAL, SHOWN_AND_HANDLED}}},
        // A rule's box open for seconds does not count as reading.
        ScheduleRow{{"TimeOfARuleBoxDoesNotCount"},
                    {{Event::ReadBuffer, 100ms, HIDDEN},
                     {Event::RuleBoxOpens, 200ms},
                     {Event::RuleBoxCloses, 5s},
                     {Event::ReadBuffer, 5s + PROGRESS_BOX_DELAY - 200ms - 1ms, HIDDEN},
                     {Event::ReadBuffer, 5s + PROGRESS_BOX_DELAY - 200ms, SHOWN_AND_HANDLED}}},
        // Shown before the rule's box, it comes back at the first read
        // buffer after it, painted at once.
        ScheduleRow{{"ComesBackRightAfterARuleBox"},
                    {{Event::ReadBuffer, 600ms, SHOWN_AND_HANDLED},
                     {Event::RuleBoxOpens, 601ms},
                     {Event::RuleBoxCloses, 3s},
                     {Event::ReadBuffer, 3s + 1ms, SHOWN_AND_HANDLED}}},
        // Two rule boxes in one read buffer: nothing shows between them.
        ScheduleRow{{"NothingBetweenTwoRuleBoxes"},
                    {{Event::ReadBuffer, 600ms, SHOWN_AND_HANDLED},
                     {Event::RuleBoxOpens, 601ms},
                     {Event::RuleBoxCloses, 2s},
                     {Event::RuleBoxOpens, 2s},
                     {Event::RuleBoxCloses, 4s},
                     {Event::ReadBuffer, 4s, SHOWN_AND_HANDLED}}}),
    test::rowName);

struct BarRow : NamedRow {
    std::uint64_t bytesRead;
    std::optional<std::uint64_t> fileSize;
    // Empty when no share can be given: the size is unknown, or more was read than the size says.
    std::optional<int> steps;
    std::string text;
};

class ProgressBar : public testing::TestWithParam<BarRow> {};

TEST_P(ProgressBar, GoesByTheBytesReadOfTheSize) {
    EXPECT_EQ(progressBarSteps(GetParam().bytesRead, GetParam().fileSize), GetParam().steps);
    EXPECT_EQ(bytesReadText(GetParam().bytesRead, GetParam().fileSize, test::DUTCH),
              GetParam().text);
}

constexpr std::uint64_t GB20 = 20'000'000'000;
// 256 GiB, or 274,877,906,944 bytes. Like GB20 it needs more than 32 bits, so a count narrowed on
// the way would fail these rows.
constexpr std::uint64_t PAGEMAP = std::uint64_t{256} << 30;

// A megabyte is a million bytes here and the rest is dropped: 274,877.9 shows as 274877. One byte
// past the size is enough to lose both the bar's position and the "van" part of the text.
INSTANTIATE_TEST_SUITE_P(
    Reading, ProgressBar,
    testing::Values(
        BarRow{{"Start"}, 0, GB20, 0, "0 MB van 20000 MB gelezen"},
        BarRow{{"Half"}, GB20 / 2, GB20, PROGRESS_BAR_STEPS / 2, "10000 MB van 20000 MB gelezen"},
        BarRow{{"Whole"}, GB20, GB20, PROGRESS_BAR_STEPS, "20000 MB van 20000 MB gelezen"},
        BarRow{{"ProcSize"}, 262'144'000, PAGEMAP, 0, "262 MB van 274877 MB gelezen"},
        BarRow{{"SizeUnknown"}, 5'300'000, std::nullopt, std::nullopt, "5 MB gelezen"},
        BarRow{{"PastTheSize"}, 3'000'001, 3'000'000, std::nullopt, "3 MB gelezen"}),
    test::rowName);

} // namespace
} // namespace velmarok::form1
