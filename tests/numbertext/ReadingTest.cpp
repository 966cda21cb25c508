#include "numbertext/NumberReader.h"
#include "numbertext/NumberText.h"
#include "support/Marks.h"

#include <gtest/gtest.h>

#include <cfloat>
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

struct Reading {
    const char* name;
    std::string text;
    LocaleMarks marks;
    Number<double> expected;
};

// Test names carry the row's name; the row itself needs no printing.
void PrintTo(const Reading& row, std::ostream* out) {
    *out << row.name;
}

const Number<double> NOT_A_NUMBER = std::unexpected(NumberError::NotANumber);
const Number<double> OVERFLOW = std::unexpected(NumberError::Overflow);

// Marks under which a typed apostrophe must not group: it is the decimal mark.
const LocaleMarks APOSTROPHE_DECIMAL{"'", "\u2019"};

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
        Reading{"empty", "", DUTCH, NOT_A_NUMBER},
        Reading{"blanks_only", "   ", DUTCH, NOT_A_NUMBER},
        Reading{"blanks_around", " 12,5 ", DUTCH, 12.5},
        Reading{"trailing_zero", "12,50", DUTCH, 12.5},
        Reading{"grouped", "1.234,56", DUTCH, 1234.56},
        Reading{"grouping_anywhere", "12.50", DUTCH, 1250},
        Reading{"grouping_every_digit", "1.2.3", DUTCH, 123},
        Reading{"point_locale_comma_groups", "12,50", ENGLISH, 1250},
        Reading{"point_locale_decimal", "12.50", ENGLISH, 12.5},
        Reading{"separator_alone", ",", DUTCH, NOT_A_NUMBER},
        Reading{"sign_alone", "-", DUTCH, NOT_A_NUMBER},
        Reading{"greater_than", ">", DUTCH, NOT_A_NUMBER}, Reading{"minus", "-12,5", DUTCH, -12.5},
        Reading{"plus", "+12,5", DUTCH, 12.5}, Reading{"letter_after", "12a", DUTCH, NOT_A_NUMBER},
        Reading{"letter_before", "a12", DUTCH, NOT_A_NUMBER},
        Reading{"two_separators", "1,2,5", DUTCH, NOT_A_NUMBER},
        Reading{"no_whole_digits", ",5", DUTCH, 0.5},
        Reading{"no_fraction_digits", "12,", DUTCH, 12},
        Reading{"grouping_at_start", ".5", DUTCH, NOT_A_NUMBER},
        Reading{"grouping_at_end", "12.", DUTCH, NOT_A_NUMBER},
        Reading{"grouping_twice", "1..2", DUTCH, NOT_A_NUMBER},
        Reading{"grouping_in_fraction", "1,2.5", DUTCH, NOT_A_NUMBER},
        Reading{"grouping_after_sign", "-.5", DUTCH, NOT_A_NUMBER},
        Reading{"blank_inside", "1 2", DUTCH, NOT_A_NUMBER},
        Reading{"blank_after_sign", "- 12", DUTCH, NOT_A_NUMBER},
        Reading{"tab_around", "\t12", DUTCH, NOT_A_NUMBER},
        Reading{"sign_after", "12-", DUTCH, NOT_A_NUMBER},
        Reading{"ungrouped_locale", "1.234", UNGROUPED, NOT_A_NUMBER},
        Reading{"narrow_no_break_space", "1\u202F234,5", FRENCH, 1234.5},
        Reading{"no_break_space_for_narrow", "1\u00A0234,5", FRENCH, 1234.5},
        Reading{"typed_blank_for_narrow", "1 234,5", FRENCH, 1234.5},
        Reading{"swiss_apostrophe", "1\u2019234.5", SWISS, 1234.5},
        Reading{"swiss_typed_apostrophe", "1'234'567.5", SWISS, 1234567.5},
        Reading{"swiss_both_apostrophes", "1\u2019234'567", SWISS, 1234567},
        Reading{"typed_apostrophe_at_start", "'234", SWISS, NOT_A_NUMBER},
        Reading{"typed_apostrophe_at_end", "234'", SWISS, NOT_A_NUMBER},
        Reading{"typed_apostrophe_twice", "1''234", SWISS, NOT_A_NUMBER},
        Reading{"typed_apostrophe_in_fraction", "1.2'5", SWISS, NOT_A_NUMBER},
        Reading{"typed_apostrophe_after_sign", "-'5", SWISS, NOT_A_NUMBER},
        Reading{"apostrophe_under_dutch_marks", "1'234", DUTCH, NOT_A_NUMBER},
        Reading{"apostrophe_as_decimal_mark", "1'5", APOSTROPHE_DECIMAL, 1.5},
        Reading{"half_a_multibyte_mark",
                "1\xE2\x80"
                "234",
                SWISS, NOT_A_NUMBER},
        Reading{"exponent", "1,5E+20", DUTCH, 1.5e20},
        Reading{"small_exponent", "1e-5", DUTCH, 1e-5},
        Reading{"exponent_without_digits", "1E", DUTCH, NOT_A_NUMBER},
        Reading{"exponent_without_mantissa", "E5", DUTCH, NOT_A_NUMBER},
        Reading{"largest_double", "1,7976931348623157E+308", DUTCH, DBL_MAX},
        Reading{"beyond_largest_double", "1,8E+308", DUTCH, OVERFLOW},
        Reading{"huge_exponent", "1E99999999999999999999", DUTCH, OVERFLOW},
        Reading{"too_small_reads_as_zero", "1E-400", DUTCH, 0.0},
        Reading{"zero_with_huge_exponent", "0E99999999999999999999", DUTCH, 0.0},
        Reading{"more_digits_than_a_double", "0,1000000000000000055511151231257827", DUTCH, 0.1},
        // Around the length up to which a text reads by one division.
        Reading{"fifteen_digits", "-123456789012345", DUTCH, -123456789012345.0},
        Reading{"sixteen_digits", "1234567890123456", DUTCH, 1234567890123456.0},
        Reading{"fourteen_decimals", ",12345678901234", DUTCH, 0.12345678901234},
        Reading{"fifteen_decimals", "0,123456789012345", DUTCH, 0.123456789012345},
        Reading{"fifteen_with_blanks", "  9.999.999.999,9  ", DUTCH, 9999999999.9},
        Reading{"two_to_the_53", "9007199254740992", DUTCH, 9007199254740992.0},
        Reading{"beyond_two_to_the_53", "9.007.199.254.740.993", DUTCH, 9007199254740992.0},
        Reading{"nineteen_digits", "9999999999999999999", DUTCH, 1e19},
        Reading{"twenty_digits", "12345678901234567890", DUTCH, 12345678901234567890.0},
        Reading{"twenty_two_decimals", "0,0000000000000000000001", DUTCH, 1e-22},
        Reading{"decimal_first_and_last", ",5,", DUTCH, NOT_A_NUMBER},
        Reading{"sixteen_bytes_not_a_number", "123456789012345a", DUTCH, NOT_A_NUMBER}),
    [](const auto& info) { return std::string(info.param.name); });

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
        const LocaleMarks marks{",", "\u00A0"};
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

struct WholeReading {
    const char* name;
    std::string text;
    Number<std::int16_t> expected;
};

// Test names carry the row's name; the row itself needs no printing.
void PrintTo(const WholeReading& row, std::ostream* out) {
    *out << row.name;
}

class ToInt16 : public testing::TestWithParam<WholeReading> {};

TEST_P(ToInt16, RoundsHalvesToEvenThenTestsTheRange) {
    EXPECT_EQ(toInt16(GetParam().text, DUTCH), GetParam().expected);
    EXPECT_EQ(NumberReader(DUTCH).toInt16(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToInt16,
    testing::Values(
        WholeReading{"whole", "3", 3}, WholeReading{"half_down_to_even", "2,5", 2},
        WholeReading{"half_up_to_even", "3,5", 4}, WholeReading{"negative_half", "-2,5", -2},
        WholeReading{"half_to_zero", "0,5", 0}, WholeReading{"above_half", "2,500001", 3},
        WholeReading{"largest", "32767", 32767}, WholeReading{"smallest", "-32768", -32768},
        WholeReading{"rounds_into_range", "-32768,5", -32768},
        WholeReading{"one_above", "32768", std::unexpected(NumberError::Overflow)},
        WholeReading{"one_below", "-32769", std::unexpected(NumberError::Overflow)},
        WholeReading{"rounds_out_of_range", "32767,5", std::unexpected(NumberError::Overflow)},
        WholeReading{"a_number_but_too_large", "40000", std::unexpected(NumberError::Overflow)},
        WholeReading{"not_a_number", "abc", std::unexpected(NumberError::NotANumber)},
        WholeReading{"empty", "", std::unexpected(NumberError::NotANumber)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToInt16, FailsOnlyWithOverflowWhereIsNumberHolds) {
    for (const char* text : {"40000", "1E300", "-99999,5"}) {
        ASSERT_TRUE(isNumber(text, DUTCH)) << text;
        EXPECT_EQ(toInt16(text, DUTCH), std::unexpected(NumberError::Overflow)) << text;
    }
}

} // namespace
} // namespace velmarok
