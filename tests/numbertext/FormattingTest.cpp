#include "numbertext/NumberText.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <ostream>
#include <random>
#include <string>

namespace velmarok {
namespace {

using test::DUTCH;
using test::ENGLISH;
using test::FRENCH;
using test::SWISS;

struct Formatting : test::NamedRow {
    double value;
    LocaleMarks marks;
    std::string expected;
};

class FormatNumber : public testing::TestWithParam<Formatting> {};

TEST_P(FormatNumber, WritesFifteenSignificantDigitsAtMost) {
    const auto& row = GetParam();
    EXPECT_EQ(formatNumber(row.value, row.marks), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatNumber,
    testing::Values(
        Formatting{"Fraction", 12.5, DUTCH, "12,5"}, Formatting{"Whole", 16, DUTCH, "16"},
        Formatting{"NoGrouping", 1234.5, DUTCH, "1234,5"},
        Formatting{"BelowOne", 0.5, DUTCH, "0,5"}, Formatting{"Negative", -12.5, DUTCH, "-12,5"},
        Formatting{"NegativeBelowOne", -0.04, DUTCH, "-0,04"},
        Formatting{"SumJustAboveThreeTenths", 0.1 + 0.2, DUTCH, "0,3"},
        Formatting{"TwoThirds", 2.0 / 3.0, DUTCH, "0,666666666666667"},
        Formatting{"RoundedResultHasNoTrailingZero", 1.6, DUTCH, "1,6"},
        Formatting{"Zero", 0.0, DUTCH, "0"}, Formatting{"NegativeZero", -0.0, DUTCH, "0"},
        Formatting{"PointLocale", 12.5, ENGLISH, "12.5"},
        Formatting{"French", 1234.5, FRENCH, "1234,5"},
        Formatting{"FifteenWholeDigits", 123456789012345.0, DUTCH, "123456789012345"},
        Formatting{"RoundsToFifteen", 123456789012345.6, DUTCH, "123456789012346"},
        Formatting{"RoundsIntoExponentForm", 999999999999999.9, DUTCH, "1E+15"},
        Formatting{"ExponentForm", 1.5e20, DUTCH, "1,5E+20"},
        Formatting{"SmallFixed", 0.0001, DUTCH, "0,0001"},
        Formatting{"SmallExponentForm", 0.00001234, DUTCH, "1,234E-5"},
        Formatting{"LargestDouble", DBL_MAX, DUTCH, "1,79769313486231E+308"},
        Formatting{"SmallestDouble", -5e-324, DUTCH, "-4,94065645841247E-324"}),
    test::rowName);

// Doubles nearest to decimals of at most 15 significant digits, over the
// whole exponent range.
std::vector<double> fifteenDigitDoubles(std::size_t count) {
    std::mt19937_64 random(15);
    std::uniform_int_distribution<std::int64_t> digits(1, 999'999'999'999'999);
    std::uniform_int_distribution<int> exponent(-320, 294);
    std::vector<double> values;
    while (values.size() < count) {
        const std::string text =
            std::to_string(digits(random)) + "e" + std::to_string(exponent(random));
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        values.push_back(values.size() % 2 == 0 ? value : -value);
    }
    return values;
}

TEST(FormatNumber, ReadsBackAsTheSameDouble) {
    for (const LocaleMarks& marks : {DUTCH, ENGLISH, FRENCH, SWISS}) {
        for (const double value : fifteenDigitDoubles(200000)) {
            const std::string text = formatNumber(value, marks);
            ASSERT_EQ(toDouble(text, marks), value) << text;
        }
    }
}

TEST(FormatNumber, EveryTextIsANumber) {
    // Where the apostrophe is the decimal mark, it must not also group.
    for (const LocaleMarks& marks : {DUTCH, SWISS, test::APOSTROPHE_DECIMAL}) {
        std::mt19937_64 random(7);
        for (int i = 0; i < 200000; ++i) {
            const double value = std::bit_cast<double>(random());
            if (std::isfinite(value)) {
                const std::string text = formatNumber(value, marks);
                ASSERT_EQ(toDouble(text, marks).has_value(), true) << text;
            }
        }
    }
    for (const double value :
         {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.797693134862315e308}) {
        EXPECT_TRUE(isNumber(formatNumber(value, DUTCH), DUTCH)) << value;
    }
}

TEST(FormatNumber, RoundedAmountsHaveAtMostTwoDecimals) {
    for (const double value : {1.5984, 19.752, 0.792, -5.8, 1234.565, 0.125}) {
        const std::string text = formatNumber(roundTo2(value), DUTCH);
        const auto comma = text.find(',');
        EXPECT_TRUE(comma == std::string::npos || text.size() - comma - 1 <= 2) << text;
    }
}

} // namespace
} // namespace velmarok
