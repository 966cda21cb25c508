#pragma once

// How a control keeps its text inside its box, for every toolkit. The
// layout's boxes are fixed, but the fonts are not: a desktop's font of
// 12 pt, or a face wider than the one the layout was drawn with, would push
// a caption or an amount past its box's edge, where the toolkit cuts it off
// and shows a start that reads as another text ("Totaalbedrag bor") or
// another number. So each control measures its text in the font it wants and
// takes the largest size, no larger than that, at which the text fits whole,
// as a calculator's display shrinks its digits. The toolkit supplies the
// measurement; the sizes are in pixels of the layout (15 twips a pixel).

#include <functional>

namespace velmarok::form1 {

// The layout's pixels are those of a 96 dpi screen: a font of 12 pt is
// 16 of them high.
inline constexpr int LAYOUT_PIXELS_PER_INCH = 96;
inline constexpr int POINTS_PER_INCH = 72;

constexpr int pixelsOfPoints(int points) {
    return points * LAYOUT_PIXELS_PER_INCH / POINTS_PER_INCH;
}

// No text is drawn smaller than this, 6 pt, the smallest that stays
// legible. A text that does not fit even so (an amount of twenty characters
// needs 4 1/2 pixels a character) is for the toolkit to shorten visibly.
inline constexpr int SMALLEST_FONT_PIXELS = 8;

// The largest size from wanted down to SMALLEST_FONT_PIXELS at which
// fitsAt(size) holds; SMALLEST_FONT_PIXELS where none does, and wanted itself
// where that is smaller still.
int fittingSize(int wanted, const std::function<bool(int size)>& fitsAt);

} // namespace velmarok::form1
