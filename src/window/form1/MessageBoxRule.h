#pragma once

// Which box shows a message, decided once for every toolkit: the platform's
// own message box where it shows the whole text, and otherwise a scrollable
// box of the program's own that fits the screen.
//
// A message box wraps its text at blanks and line breaks, at no wider than a
// width of its own, and widens to its longest word up to a limit set by the
// screen; a word wider than that limit is cut off, and lines beyond the
// screen's height take the OK button with them. The toolkit measures its
// texts and says what its box allows on the screen at hand; the rule wraps
// the message as the box would and checks that it fits.

#include <cstddef>
#include <functional>
#include <string_view>

namespace velmarok::form1 {

enum class MessageBoxKind { Normal, Scrollable };

// In the toolkit's pixels, for the box's font on the screen the box opens on.
struct NormalBoxLimits {
    // The width at which the box begins to wrap its text.
    int wrapWidth;
    // The widest the box's text can be.
    int maxTextWidth;
    // The highest the box's text can be, its title and OK button still on
    // the screen.
    int maxTextHeight;
    // The distance from one line of text to the next.
    int lineHeight;
};

// The width of a run of UTF-8 text that holds no line break, unwrapped.
using TextWidth = std::function<int(std::string_view text)>;

// Longer messages are not measured: they never fit a normal box.
inline constexpr std::size_t MAX_NORMAL_BOX_BYTES = 2000;

// text: a message as the box shows it (UTF-8, shaped by shownMessage).
MessageBoxKind boxFor(std::string_view text, const TextWidth& width, const NormalBoxLimits& limits);

} // namespace velmarok::form1
