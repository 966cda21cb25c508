#include "numbertext/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace velmarok {
namespace {

const Number<double> OVERFLOW = std::unexpected(NumberError::Overflow);

TEST(CheckedArithmetic, ResultsBeyondTheDoubleRangeOverflow) {
    EXPECT_EQ(checkedAdd(1e308, 1e308), OVERFLOW);
    EXPECT_EQ(checkedSubtract(-DBL_MAX, DBL_MAX), OVERFLOW);
    EXPECT_EQ(checkedMultiply(1e200, -1e200), OVERFLOW);
    EXPECT_EQ(checkedAdd(DBL_MAX, 1), DBL_MAX);
}

} // namespace
} // namespace velmarok
