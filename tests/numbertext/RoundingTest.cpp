#include "numbertext/NumberText.h"
#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

namespace velmarok {
namespace {

struct Rounding : test::NamedRow {
    double value;
    double expected;
};

class RoundTo2 : public testing::TestWithParam<Rounding> {};

TEST_P(RoundTo2, GivesTheNearestHundredthHalvesToEven) {
    EXPECT_EQ(roundTo2(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundTo2,
    testing::Values(Rounding{"Down", 1.5984, 1.6}, Rounding{"ExactHalfDown", 0.125, 0.12},
                    Rounding{"ExactHalfUp", 0.375, 0.38}, Rounding{"NegativeHalf", -0.125, -0.12},
                    Rounding{"AlreadyHundredths", 12.5, 12.5}, Rounding{"Whole", 2, 2},
                    Rounding{"StoredJustBelowHalf", 2.675, 2.67},
                    Rounding{"StoredJustAboveHalf", 1234.565, 1234.57},
                    Rounding{"StoredJustAboveHalfSmall", 0.005, 0.01},
                    Rounding{"BelowAHundredth", 0.001, 0},
                    Rounding{"NegativeBelowAHundredth", -0.004, 0},
                    Rounding{"SmallestDouble", 5e-324, 0},
                    Rounding{"LargeExactHalf", 1e14 + 0.125, 1e14 + 0.125},
                    Rounding{"LargeFraction", 70368744177663.99, 70368744177663.99},
                    Rounding{"LargestWithAFraction", 4503599627370495.5, 4503599627370495.5},
                    Rounding{"Huge", 1e300, 1e300}, Rounding{"LargestDouble", DBL_MAX, DBL_MAX},
                    Rounding{"VatOfATotal", 19.752, 19.75}),
    test::rowName);

// std::to_chars with a precision writes the exact value of the double rounded
// to that many decimals, which makes it an independent oracle.
double hundredthsByToChars(double value) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    double rounded = 0;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

TEST(RoundTo2, AgreesWithTheExactDecimalValue) {
    // Near every half a double lies a little above or below it, or on it.
    for (int thousandths = -2000005; thousandths <= 2000005; thousandths += 10) {
        const double value = thousandths / 1000.0;
        ASSERT_EQ(roundTo2(value), hundredthsByToChars(value)) << thousandths;
    }
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> exponent(-6, 14);
    for (int i = 0; i < 100000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
        ASSERT_EQ(roundTo2(value), hundredthsByToChars(value)) << value;
    }
}

struct WholeRounding {
    double value;
    double expected;
};

TEST(RoundToWhole, RoundsHalvesToEven) {
    for (const auto [value, expected] :
         {WholeRounding{2.5, 2}, WholeRounding{3.5, 4}, WholeRounding{-2.5, -2},
          WholeRounding{0.5, 0}, WholeRounding{-0.5, 0}, WholeRounding{2.4999999, 2},
          WholeRounding{32767.5, 32768}, WholeRounding{1e300, 1e300}}) {
        EXPECT_EQ(roundToWhole(value), expected) << value;
    }
}

TEST(RoundToWhole, KeepsWholeValuesAndTheSignOfZero) {
    for (const double whole :
         {0.0, -0.0, 3.0, -7.0, 32768.0, 4503599627370495.0, -4503599627370495.0}) {
        EXPECT_EQ(roundToWhole(whole), whole) << whole;
        EXPECT_EQ(std::signbit(roundToWhole(whole)), std::signbit(whole)) << whole;
    }
    EXPECT_TRUE(std::signbit(roundToWhole(-0.4)));
    EXPECT_FALSE(std::signbit(roundToWhole(0.4)));
}

} // namespace
} // namespace velmarok
