#include "numbertext/NumberReader.h"
#include "numbertext/NumberText.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <ostream>
#include <string>

namespace velmarok {
namespace {

using test::DUTCH;
using test::ENGLISH;
using test::FRENCH;
using test::SWISS;
using test::UNGROUPED;

struct Reading : test::NamedRow {
    std::string text;
    LocaleMarks marks;
    Number<double> expected;
};

const Number<double> NOT_A_NUMBER = std::unexpected(NumberError::NotANumber);
const Number<double> OVERFLOW = std::unexpected(NumberError::Overflow);

using test::APOSTROPHE_DECIMAL;

class ToDouble : public testing::TestWithParam<Reading> {};

TEST_P(ToDouble, ReadsTheNumberTheTextDenotes) {
    const auto& row = GetParam();
    EXPECT_EQ(toDouble(row.text, row.marks), row.expected) << '[' << row.text << ']';
    EXPECT_EQ(isNumber(row.text, row.marks), row.expected.has_value());
    const NumberReader reader(row.marks);
    EXPECT_EQ(reader.toDouble(row.text), row.expected) << '[' << row.text << ']';
    EXPECT_EQ(reader.isNumber(row.text), row.expected.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToDouble,
    testing::Values(
        Reading{"Empty", "", DUTCH, NOT_A_NUMBER},
        Reading{"BlanksOnly", "   ", DUTCH, NOT_A_NUMBER},
        Reading{"BlanksAround", " 12,5 ", DUTCH, 12.5},
        Reading{"TrailingZero", "12,50", DUTCH, 12.5},
        Reading{"Grouped", "1.234,56", DUTCH, 1234.56},
        Reading{"GroupingAnywhere", "12.50", DUTCH, 1250},
        Reading{"GroupingEveryDigit", "1.2.3", DUTCH, 123},
        Reading{"PointLocaleCommaGroups", "12,50", ENGLISH, 1250},
        Reading{"PointLocaleDecimal", "12.50", ENGLISH, 12.5},
        Reading{"SeparatorAlone", ",", DUTCH, NOT_A_NUMBER},
        Reading{"SignAlone", "-", DUTCH, NOT_A_NUMBER},
        Reading{"GreaterThan", ">", DUTCH, NOT_A_NUMBER}, Reading{"Minus", "-12,5", DUTCH, -12.5},
        Reading{"Plus", "+12,5", DUTCH, 12.5}, Reading{"LetterAfter", "12a", DUTCH, NOT_A_NUMBER},
        Reading{"LetterBefore", "a12", DUTCH, NOT_A_NUMBER},
        Reading{"TwoSeparators", "1,2,5", DUTCH, NOT_A_NUMBER},
        Reading{"NoWholeDigits", ",5", DUTCH, 0.5}, Reading{"NoFractionDigits", "12,", DUTCH, 12},
        Reading{"GroupingAtStart", ".5", DUTCH, NOT_A_NUMBER},
        Reading{"GroupingAtEnd", "12.", DUTCH, NOT_A_NUMBER},
        Reading{"GroupingTwice", "1..2", DUTCH, NOT_A_NUMBER},
        Reading{"GroupingInFraction", "1,2.5", DUTCH, NOT_A_NUMBER},
        Reading{"GroupingAfterSign", "-.5", DUTCH, NOT_A_NUMBER},
        Reading{"BlankInside", "1 2", DUTCH, NOT_A_NUMBER},
        Reading{"BlankAfterSign", "- 12", DUTCH, NOT_A_NUMBER},
        Reading{"TabAround", "\t12", DUTCH, NOT_A_NUMBER},
        Reading{"SignAfter", "12-", DUTCH, NOT_A_NUMBER},
        Reading{"UngroupedLocale", "1.234", UNGROUPED, NOT_A_NUMBER},
        Reading{"NarrowNoBreakSpace", "1\u202F234,5", FRENCH, 1234.5},
        Reading{"NoBreakSpaceForNarrow", "1\u00A0234,5", FRENCH, 1234.5},
        Reading{"TypedBlankForNarrow", "1 234,5", FRENCH, 1234.5},
        Reading{"SwissApostrophe", "1\u2019234.5", SWISS, 1234.5},
        Reading{"SwissTypedApostrophe", "1'234'567.5", SWISS, 1234567.5},
        Reading{"SwissBothApostrophes", "1\u2019234'567", SWISS, 1234567},
        Reading{"TypedApostropheAtStart", "'234", SWISS, NOT_A_NUMBER},
        Reading{"TypedApostropheAtEnd", "234'", SWISS, NOT_A_NUMBER},
        Reading{"TypedApostropheTwice", "1''234", SWISS, NOT_A_NUMBER},
        Reading{"TypedApostropheInFraction", "1.2'5", SWISS, NOT_A_NUMBER},
        Reading{"TypedApostropheAfterSign", "-'5", SWISS, NOT_A_NUMBER},
        Reading{"ApostropheUnderDutchMarks", "1'234", DUTCH, NOT_A_NUMBER},
        Reading{"ApostropheAsDecimalMark", "1'5", APOSTROPHE_DECIMAL, 1.5},
        Reading{"HalfAMultibyteMark",
                "1\xE2\x80"
                "234",
                SWISS, NOT_A_NUMBER},
        Reading{"Exponent", "1,5E+20", DUTCH, 1.5e20},
        Reading{"SmallExponent", "1e-5", DUTCH, 1e-5},
        Reading{"ExponentWithoutDigits", "1E", DUTCH, NOT_A_NUMBER},
        Reading{"ExponentWithoutMantissa", "E5", DUTCH, NOT_A_NUMBER},
        Reading{"LargestDouble", "1,7976931348623157E+308", DUTCH, DBL_MAX},
        Reading{"BeyondLargestDouble", "1,8E+308", DUTCH, OVERFLOW},
        Reading{"HugeExponent", "1E99999999999999999999", DUTCH, OVERFLOW},
        Reading{"TooSmallReadsAsZero", "1E-400", DUTCH, 0.0},
        Reading{"ZeroWithHugeExponent", "0E99999999999999999999", DUTCH, 0.0},
        Reading{"MoreDigitsThanADouble", "0,1000000000000000055511151231257827", DUTCH, 0.1},
        // Around the length up to which a text reads by one division.
        Reading{"FifteenDigits", "-123456789012345", DUTCH, -123456789012345.0},
        Reading{"SixteenDigits", "1234567890123456", DUTCH, 1234567890123456.0},
        Reading{"FourteenDecimals", ",12345678901234", DUTCH, 0.12345678901234},
        Reading{"FifteenDecimals", "0,123456789012345", DUTCH, 0.123456789012345},
        Reading{"FifteenWithBlanks", "  9.999.999.999,9  ", DUTCH, 9999999999.9},
        Reading{"TwoToThe53", "9007199254740992", DUTCH, 9007199254740992.0},
        Reading{"BeyondTwoToThe53", "9.007.199.254.740.993", DUTCH, 9007199254740992.0},
        Reading{"NineteenDigits", "9999999999999999999", DUTCH, 1e19},
        Reading{"TwentyDigits", "12345678901234567890", DUTCH, 12345678901234567890.0},
        Reading{"TwentyTwoDecimals", "0,0000000000000000000001", DUTCH, 1e-22},
        Reading{"DecimalFirstAndLast", ",5,", DUTCH, NOT_A_NUMBER},
        Reading{"SixteenBytesNotANumber", "123456789012345a", DUTCH, NOT_A_NUMBER}),
    test::rowName);

// The largest double written out in full, its 309 digits, and texts just
// around it. A number up to half a unit of its last place above it still
// rounds to it, yet lies beyond it.
std::string largestDoubleDigits() {
    std::array<char, 400> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), DBL_MAX,
                                   std::chars_format::fixed, 0)
                         .ptr;
    return {buffer.data(), end};
}

std::string withLastDigitMoved(std::string digits, int by) {
    digits.back() = static_cast<char>(digits.back() + by);
    return digits;
}

const std::string LARGEST = largestDoubleDigits();
const std::string ONE_ABOVE_LARGEST = withLastDigitMoved(LARGEST, 1);
const std::string ONE_BELOW_LARGEST = withLastDigitMoved(LARGEST, -1);
// Halfway between the largest double and 2^1024 is 1,7976931348623158079372
// 8971405303...E+308; its first 30 digits lie just below it.
const std::string JUST_BELOW_HALFWAY =
    "179769313486231580793728971405" + std::string(LARGEST.size() - 30, '0');
// 1,7976931348623158E+308 and 1,7976931348623157E+308 written out.
const std::string SHORT_ABOVE_WRITTEN_OUT = "17976931348623158" + std::string(292, '0');
const std::string SHORT_BELOW_WRITTEN_OUT = "17976931348623157" + std::string(292, '0');

// The digits with the mark between groups of three, counted from the right.
std::string groupedByThousands(std::string_view digits, std::string_view mark) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped += mark;
        }
        grouped += digits[i];
    }
    return grouped;
}

// The 309 digits as d,ddd...E+308.
std::string inExponentForm(std::string_view digits, std::string_view decimal) {
    return std::string(digits.substr(0, 1)) + std::string(decimal) + std::string(digits.substr(1)) +
           "E+308";
}

INSTANTIATE_TEST_SUITE_P(
    LargestDouble, ToDouble,
    testing::Values(
        Reading{"WrittenOut", LARGEST, DUTCH, DBL_MAX},
        Reading{"WrittenOutNegative", "-" + LARGEST, DUTCH, -DBL_MAX},
        Reading{"WrittenOutWithZeroFraction", LARGEST + ",000", DUTCH, DBL_MAX},
        Reading{"WrittenOutWithLeadingZeros", "000" + LARGEST, DUTCH, DBL_MAX},
        Reading{"OneBelowWrittenOut", ONE_BELOW_LARGEST, DUTCH, DBL_MAX},
        Reading{"OneAboveWrittenOut", ONE_ABOVE_LARGEST, DUTCH, OVERFLOW},
        Reading{"OneAboveNegative", "-" + ONE_ABOVE_LARGEST, DUTCH, OVERFLOW},
        Reading{"OneAboveWithLeadingZeros", "000" + ONE_ABOVE_LARGEST, DUTCH, OVERFLOW},
        Reading{"AFractionAbove", LARGEST + ",0000001", DUTCH, OVERFLOW},
        Reading{"JustBelowHalfwayWrittenOut", JUST_BELOW_HALFWAY, DUTCH, OVERFLOW},
        Reading{"JustBelowHalfway", "1,797693134862315807937289714053E+308", DUTCH, OVERFLOW},
        Reading{"ShortFormAbove", "1,7976931348623158E+308", DUTCH, OVERFLOW},
        Reading{"ShortFormAboveNegative", "-1,7976931348623158E+308", DUTCH, OVERFLOW},
        Reading{"ShortFormAboveWrittenOut", SHORT_ABOVE_WRITTEN_OUT, DUTCH, OVERFLOW},
        Reading{"ShortFormBelowNegative", "-1,7976931348623157E+308", DUTCH, -DBL_MAX},
        Reading{"ShortFormBelowWrittenOut", SHORT_BELOW_WRITTEN_OUT, DUTCH, DBL_MAX},
        Reading{"EighteenDigitsBelow", "1,797693134862315708E+308", DUTCH, DBL_MAX},
        Reading{"EighteenDigitsAbove", "1,797693134862315709E+308", DUTCH, OVERFLOW},
        Reading{"ExactInExponentForm", inExponentForm(LARGEST, ","), DUTCH, DBL_MAX},
        Reading{"OneAboveInExponentForm", inExponentForm(ONE_ABOVE_LARGEST, ","), DUTCH, OVERFLOW},
        Reading{"ExponentMovesTheFraction", "179769313486231570,814527E+291", DUTCH, DBL_MAX},
        Reading{"ExponentMovesTheFractionAbove", "179769313486231570,814528E+291", DUTCH, OVERFLOW},
        Reading{"FractionDigitsLeadAbove", "0,0017976931348623158E+311", DUTCH, OVERFLOW},
        Reading{"WholeDigitsWithSmallerExponent", "17976931348623157E+292", DUTCH, DBL_MAX},
        Reading{"WholeDigitsWithSmallerExponentAbove", "17976931348623158E+292", DUTCH, OVERFLOW},
        Reading{"Grouped", groupedByThousands(LARGEST, "."), DUTCH, DBL_MAX},
        Reading{"GroupedOneAbove", groupedByThousands(ONE_ABOVE_LARGEST, "."), DUTCH, OVERFLOW},
        Reading{"PointLocaleShortFormBelow", "1.7976931348623157E+308", ENGLISH, DBL_MAX},
        Reading{"PointLocaleShortFormAbove", "1.7976931348623158E+308", ENGLISH, OVERFLOW},
        Reading{"PointLocaleGrouped", groupedByThousands(LARGEST, ",") + ".0", ENGLISH, DBL_MAX},
        Reading{"PointLocaleGroupedOneAbove", "-" + groupedByThousands(ONE_ABOVE_LARGEST, ","),
                ENGLISH, OVERFLOW},
        Reading{"PointLocaleExactInExponentForm", inExponentForm(LARGEST, "."), ENGLISH, DBL_MAX},
        Reading{"NarrowNoBreakSpacesOneAbove", groupedByThousands(ONE_ABOVE_LARGEST, "\u202F"),
                FRENCH, OVERFLOW},
        Reading{"TypedApostrophesGrouped", groupedByThousands(LARGEST, "'"), SWISS, DBL_MAX}),
    test::rowName);

TEST(ToDouble, DigitsBeyondTheDoubleRangeOverflow) {
    EXPECT_EQ(toDouble(std::string(400, '9'), DUTCH), OVERFLOW);
    EXPECT_EQ(toDouble("0," + std::string(400, '0') + "1", DUTCH), 0.0);
}

// A receipt's tokens are views into its line: reading stops at the token's
// end, whatever follows it.
TEST(NumberReader, ReadsOnlyTheToken) {
    const NumberReader reader(DUTCH);
    const std::string line = "12.500 1,5E+20 9,99 -4";
    const std::string_view view(line);
    EXPECT_EQ(reader.toDouble(view.substr(0, 3)), NOT_A_NUMBER);  // "12." ends in a mark
    EXPECT_EQ(reader.toDouble(view.substr(0, 4)), 125);           // "12.5"
    EXPECT_EQ(reader.toDouble(view.substr(7, 4)), NOT_A_NUMBER);  // "1,5E" lacks its digits
    EXPECT_EQ(reader.toDouble(view.substr(15, 3)), 9.9);          // "9,9"
    EXPECT_EQ(reader.toDouble(view.substr(20, 1)), NOT_A_NUMBER); // "-"
    EXPECT_EQ(reader.toInt16(view.substr(20, 2)), -4);
}

TEST(NumberReader, KeepsItsMarksWhenTheirsAreGone) {
    const NumberReader reader = [] {
        const LocaleMarks& marks = test::NO_BREAK_SPACE_GROUPED;
        return NumberReader(marks);
    }();
    EXPECT_EQ(reader.toDouble("1 234,5"), 1234.5);
    EXPECT_EQ(reader.toDouble("1\u202F234,5"), 1234.5);
}

TEST(ToDouble, IgnoresTheCLibraryLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    int installed = 0;
    for (const char* name : {"nl_NL.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            continue;
        }
        ++installed;
        EXPECT_EQ(toDouble("1.234,5", DUTCH), 1234.5) << name;
        EXPECT_EQ(toDouble("1,234.5", ENGLISH), 1234.5) << name;
        EXPECT_EQ(formatNumber(1234.5, ENGLISH), "1234.5") << name;
    }
    std::setlocale(LC_ALL, before.c_str());
    if (installed == 0) {
        GTEST_SKIP() << "no decimal-comma C library locale is installed here";
    }
}

struct WholeReading : test::NamedRow {
    std::string text;
    Number<std::int16_t> expected;
};

class ToInt16 : public testing::TestWithParam<WholeReading> {};

TEST_P(ToInt16, RoundsHalvesToEvenThenTestsTheRange) {
    EXPECT_EQ(toInt16(GetParam().text, DUTCH), GetParam().expected);
    EXPECT_EQ(NumberReader(DUTCH).toInt16(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToInt16,
    testing::Values(
        WholeReading{"Whole", "3", 3}, WholeReading{"HalfDownToEven", "2,5", 2},
        WholeReading{"HalfUpToEven", "3,5", 4}, WholeReading{"NegativeHalf", "-2,5", -2},
        WholeReading{"HalfToZero", "0,5", 0}, WholeReading{"AboveHalf", "2,500001", 3},
        WholeReading{"Largest", "32767", 32767}, WholeReading{"Smallest", "-32768", -32768},
        WholeReading{"RoundsIntoRange", "-32768,5", -32768},
        WholeReading{"OneAbove", "32768", std::unexpected(NumberError::Overflow)},
        WholeReading{"OneBelow", "-32769", std::unexpected(NumberError::Overflow)},
        WholeReading{"RoundsOutOfRange", "32767,5", std::unexpected(NumberError::Overflow)},
        WholeReading{"ANumberButTooLarge", "40000", std::unexpected(NumberError::Overflow)},
        WholeReading{"NotANumber", "abc", std::unexpected(NumberError::NotANumber)},
        WholeReading{"Empty", "", std::unexpected(NumberError::NotANumber)}),
    test::rowName);

TEST(ToInt16, FailsOnlyWithOverflowWhereIsNumberHolds) {
    for (const char* text : {"40000", "1E300", "-99999,5"}) {
        ASSERT_TRUE(isNumber(text, DUTCH)) << text;
        EXPECT_EQ(toInt16(text, DUTCH), std::unexpected(NumberError::Overflow)) << text;
    }
}

} // namespace
} // namespace velmarok
