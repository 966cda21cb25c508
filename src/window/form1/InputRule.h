#pragma once

// What a key or a click that could press the button or close a box does,
// for both windows. Each toolkit supplies the times: the input's own time
// stamp and the moment its box came on the screen, both on the clock of
// the input's time stamps.
//
// - A key that the keyboard repeats (held down) never presses the button
//   and never closes a box; typing into a field is not asked about.
// - A box takes only input made after it came on the screen, however long
//   building it took: a key typed ahead, before the user could read the box,
//   is dropped, and so presses nothing later either. While a box is open
//   (a message box, or the progress box of a long reading) the window takes
//   no input at all: input meant for it is dropped too.
// - Input for the window made while an evaluation runs, with no box open,
//   waits until the evaluation has ended and then acts: a Return typed
//   during a long reading presses the button once more after it.

#include <cstdint>
#include <optional>

namespace velmarok::form1 {

// Milliseconds of the input's clock. It wraps around (after 49.7 days), so
// two times are compared by their difference.
using InputTime = std::uint32_t;

// Whether time comes after since on the same clock.
constexpr bool isAfter(InputTime time, InputTime since) {
    return static_cast<std::int32_t>(time - since) > 0;
}

struct PressInput {
    InputTime madeAt;
    // The keyboard repeats a key that is held down.
    bool autoRepeat = false;
    // The input goes to an open box (its text or buttons), not the window.
    bool forBox = false;
};

// What the window is doing when the input is handled.
struct InputScene {
    bool evaluating = false;
    // Whether a box is open; while one is, when it came on the screen
    // (none while it is being built and shown).
    bool boxOpen = false;
    std::optional<InputTime> boxShownAt;
};

enum class InputOutcome {
    Acts,
    // Kept until the evaluation has ended, then acts.
    Waits,
    Dropped,
};

InputOutcome inputOutcome(const PressInput& input, const InputScene& scene);

// Learns how the input's clock relates to a clock of the program's own, so
// that a moment taken on the program's clock (a box came on the screen) can
// be compared with time stamps from elsewhere (an X server, a compositor).
// Every input seen tells the least delay between its time stamp and its
// arrival; that least delay is the offset between the clocks, up to the
// shortest delivery (a millisecond or so), by which a moment is converted.
class InputClock {
public:
    // Input stamped at madeAt reached the program at receivedAt on its clock.
    void observe(InputTime madeAt, InputTime receivedAt);
    // The moment at on the program's clock, on the input's clock; none
    // before any input has been seen.
    std::optional<InputTime> inputTimeOf(InputTime at) const;

private:
    std::optional<InputTime> offset_;
};

} // namespace velmarok::form1
