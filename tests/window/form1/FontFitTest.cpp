#include "window/form1/FontFit.h"

#include <gtest/gtest.h>

namespace velmarok::form1 {
namespace {

// A text of twenty characters in a box of 90 pixels, in a face whose
// characters are 0.6 of the size wide.
bool twentyCharactersFit(int size) {
    return 20 * size * 6 / 10 <= 90;
}

TEST(FittingSize, KeepsTheWantedSizeWhereTheTextFits) {
    EXPECT_EQ(fittingSize(7, twentyCharactersFit), 7);
}

TEST(FittingSize, TakesTheLargestSmallerSizeThatFits) {
    EXPECT_EQ(fittingSize(16, [](int size) { return size <= 12; }), 12);
    // Hinting can make a size wider than the one above it.
    EXPECT_EQ(fittingSize(16, [](int size) { return size <= 12 && size != 11; }), 12);
}

TEST(FittingSize, StopsAtTheSmallestLegibleSize) {
    EXPECT_FALSE(twentyCharactersFit(SMALLEST_FONT_PIXELS));
    EXPECT_EQ(fittingSize(16, twentyCharactersFit), SMALLEST_FONT_PIXELS);
    EXPECT_EQ(fittingSize(16, [](int) { return false; }), SMALLEST_FONT_PIXELS);
    EXPECT_EQ(fittingSize(SMALLEST_FONT_PIXELS - 2, [](int) { return false; }),
              SMALLEST_FONT_PIXELS - 2);
}

// The captions' 12 pt on the layout's 96 dpi screen.
TEST(PixelsOfPoints, TwelvePointsAreSixteenLayoutPixels) {
    EXPECT_EQ(pixelsOfPoints(12), 16);
    EXPECT_EQ(pixelsOfPoints(9), 12);
}

} // namespace
} // namespace velmarok::form1
