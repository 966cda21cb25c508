#include "numbertext/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace velmarok {
namespace {

const Number<double> OVERFLOW = std::unexpected(NumberError::Overflow);

TEST(CheckedArithmetic, GivesTheDoubleResult) {
    EXPECT_EQ(checkedAdd(0, 12.5), 12.5);
    EXPECT_EQ(checkedMultiply(std::int16_t{3}, 12.5), 37.5);
    EXPECT_EQ(checkedSubtract(143.2, 148.94), 143.2 - 148.94);
}

TEST(CheckedArithmetic, ResultsBeyondTheDoubleRangeOverflow) {
    EXPECT_EQ(checkedAdd(1e308, 1e308), OVERFLOW);
    EXPECT_EQ(checkedSubtract(-DBL_MAX, DBL_MAX), OVERFLOW);
    EXPECT_EQ(checkedMultiply(1e200, -1e200), OVERFLOW);
    EXPECT_EQ(checkedAdd(DBL_MAX, 1), DBL_MAX);
}

} // namespace
} // namespace velmarok
