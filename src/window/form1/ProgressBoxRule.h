#pragma once

// When a long reading of BON.TXT shows its progress box, and what the box
// shows, for both windows. The box is the program's own: titled "Velmarok",
// a line that says what is read, a bar of the bytes read by the file's size
// and a button that stops the reading.
//
// Only reading time counts towards the box: while a rule's message box is
// open the reading waits, and that wait does not count, so the progress box
// never comes up over or between the rule's boxes; it is hidden while one is
// open and comes back at the next read buffer. A receipt read in under
// PROGRESS_BOX_DELAY never shows it.

#include "numbertext/NumberText.h"
#include "receipt/ReadingProgress.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmarok::form1 {

using ReadingClock = std::chrono::steady_clock;

inline constexpr std::chrono::milliseconds PROGRESS_BOX_DELAY{500};

// While the box shows, the window handles its events at most this often:
// often enough that it repaints and Stoppen is heard at once, seldom enough
// that a read buffer of a fast disk costs no event loop.
inline constexpr std::chrono::milliseconds EVENT_INTERVAL{20};

// The bar runs from 0 to this many steps.
inline constexpr int PROGRESS_BAR_STEPS = 1000;

inline constexpr std::string_view PROGRESS_TITLE = "Velmarok";
inline constexpr std::string_view PROGRESS_LINE = "BON.TXT wordt gelezen \u2026";
inline constexpr std::string_view STOP_CAPTION = "Stoppen";

// Whether a reading that has read for readingTime shows its box.
bool showsProgressBox(ReadingClock::duration readingTime);

// The bar's steps for the bytes read of the file's size; none (a busy bar)
// where the size is unknown or the reading has passed it.
std::optional<int> progressBarSteps(std::uint64_t bytesRead, std::optional<std::uint64_t> fileSize);

// The bytes read in whole megabytes, of the size where the bar shows it:
// "12 MB van 20000 MB gelezen", or "12 MB gelezen".
std::string bytesReadText(std::uint64_t bytesRead, std::optional<std::uint64_t> fileSize,
                          const LocaleMarks& marks);

// What the window does at a read buffer: show its box (or keep it shown),
// and handle its events now.
struct ProgressStep {
    bool showBox = false;
    bool handleEvents = false;
};

// Keeps the reading time of one evaluation, from a clock the window reads.
class ProgressSchedule {
public:
    explicit ProgressSchedule(ReadingClock::time_point start) : since_(start) {}

    ProgressStep atReadBuffer(ReadingClock::time_point now);
    // A rule's message box opens: the box hides, and the reading time stops
    // until the rule's box has closed.
    void ruleBoxOpened(ReadingClock::time_point now);
    void ruleBoxClosed(ReadingClock::time_point now);

    ReadingClock::duration readingTime(ReadingClock::time_point now) const;

private:
    ReadingClock::duration read_{};
    ReadingClock::time_point since_;
    bool waiting_ = false;
    bool boxShown_ = false;
    ReadingClock::time_point handledAt_{};
};

// The reading's side of a progress box, for both windows: at each read
// buffer it asks the schedule, and has the toolkit's box show the state and
// handle the pending events, during which the box may stop the reading.
// The reading time starts when it is made.
class ReadingProgressBox : public ReadingProgress {
public:
    ReadingProgressBox() : schedule_(ReadingClock::now()) {}

    bool goOn(const ReadingState& state) final;

    // Around a rule's message box: the box hides, and the time the rule's
    // box is open does not count as reading.
    void ruleBoxOpens();
    void ruleBoxCloses();

protected:
    // Shows the box with state, making it at the first call.
    virtual void showBox(const ReadingState& state) = 0;
    virtual void hideBox() = 0;
    virtual void handleEvents() = 0;
    // The box's Stoppen, Escape or close button: the reading stops at once.
    void stop() { stopped_ = true; }

private:
    ProgressSchedule schedule_;
    bool stopped_ = false;
};

} // namespace velmarok::form1
