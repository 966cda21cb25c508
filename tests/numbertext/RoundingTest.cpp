#include "numbertext/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

namespace velmarok {
namespace {

struct Rounding {
    const char* name;
    double value;
    double expected;
};

// Test names carry the row's name; the row itself needs no printing.
void PrintTo(const Rounding& row, std::ostream* out) {
    *out << row.name;
}

class RoundTo2 : public testing::TestWithParam<Rounding> {};

TEST_P(RoundTo2, GivesTheNearestHundredthHalvesToEven) {
    EXPECT_EQ(roundTo2(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundTo2,
    testing::Values(Rounding{"down", 1.5984, 1.6}, Rounding{"exact_half_down", 0.125, 0.12},
                    Rounding{"exact_half_up", 0.375, 0.38},
                    Rounding{"negative_half", -0.125, -0.12},
                    Rounding{"already_hundredths", 12.5, 12.5}, Rounding{"whole", 2, 2},
                    Rounding{"stored_just_below_half", 2.675, 2.67},
                    Rounding{"stored_just_above_half", 1234.565, 1234.57},
                    Rounding{"stored_just_above_half_small", 0.005, 0.01},
                    Rounding{"below_a_hundredth", 0.001, 0},
                    Rounding{"negative_below_a_hundredth", -0.004, 0},
                    Rounding{"smallest_double", 5e-324, 0},
                    Rounding{"large_exact_half", 1e14 + 0.125, 1e14 + 0.125},
                    Rounding{"large_fraction", 70368744177663.99, 70368744177663.99},
                    Rounding{"largest_with_a_fraction", 4503599627370495.5, 4503599627370495.5},
                    Rounding{"huge", 1e300, 1e300}, Rounding{"largest_double", DBL_MAX, DBL_MAX},
                    Rounding{"vat_of_a_total", 19.752, 19.75}),
    [](const auto& info) { return std::string(info.param.name); });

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
