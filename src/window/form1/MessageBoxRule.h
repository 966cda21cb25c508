#pragma once

// Which box shows a message, decided once for every toolkit: the toolkit's
// own message box where it shows the whole text on the screen, and otherwise
// a scrollable box of the program's own, whose size is set here too.
//
// How a toolkit lays out its message box (where it wraps, how wide it lets a
// long word grow, what its margins take) is the toolkit's own and changes
// with its versions, so nothing here restates it: what the toolkit shows is
// measured where the toolkit lets it be.
// - A toolkit whose box can be laid out unseen (Qt's) has that very box
//   measured: its size and whether its label shows every word and line
//   (boxForLaidOutBox).
// - One whose box the system lays out only as it shows it (the Win32
//   message box) has the text measured in the box's font at the narrowest
//   width that keeps its words whole, its widest word's: no box that shows
//   the words whole wraps the text narrower, so none needs more lines. The
//   toolkit's box takes the text only while that fits the room the program
//   gives a box (boxRoom); the rest of the screen is left to the box's
//   frame, margins and button (boxForText).
// Past MAX_NORMAL_BOX_BYTES no message is measured: it takes the scrollable
// box.

#include <cstddef>
#include <functional>
#include <string_view>

namespace velmarok::form1 {

enum class MessageBoxKind { Normal, Scrollable };

// In the toolkit's pixels.
struct BoxSize {
    int width;
    int height;
};

inline constexpr std::size_t MAX_NORMAL_BOX_BYTES = 2000;

// The toolkit's own box, laid out for a message as it would show it.
struct LaidOutBox {
    // With the frame the window manager gives it.
    BoxSize size;
    // No word cut off and no line lost.
    bool showsWholeText;
};

using LayOutBox = std::function<LaidOutBox(std::string_view text)>;
// The size of text laid out at the width of its widest word.
using MeasureNarrowest = std::function<BoxSize(std::string_view text)>;

// text: a message as the box shows it (UTF-8, shaped by shownMessage).
// screen: the part of the screen that windows may take.
MessageBoxKind boxForLaidOutBox(std::string_view text, const LayOutBox& layOut, BoxSize screen);
MessageBoxKind boxForText(std::string_view text, const MeasureNarrowest& measure, BoxSize screen);

// The most that a box takes of a screen of that size, its frame not
// counted: half of it each way, which keeps the box and its OK in view.
BoxSize boxRoom(BoxSize screen);

// The scrollable box's size, its frame not counted: just big enough for
// its text and what the box puts around it (margins, button, a scroll bar),
// within the room. text: the message laid out as the box lays it out,
// wrapped within the room's width less around's. A text higher than the
// room scrolls, and its box takes all of the room.
BoxSize scrollableBoxSize(BoxSize screen, BoxSize text, BoxSize around);

} // namespace velmarok::form1
