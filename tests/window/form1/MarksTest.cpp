#include "testsupport/NamedRow.h"
#include "testsupport/RandomText.h"
#include "window/form1/UsableMarks.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace velmarok::form1 {
namespace {

using test::NamedRow;

struct MarksRow : NamedRow {
    LocaleMarks user;
    LocaleMarks localeDefaults;
    LocaleMarks runsWith;
};

const LocaleMarks ENGLISH{".", ","};
const LocaleMarks UNUSABLE{"", ""};

class MarksToRunWith : public testing::TestWithParam<MarksRow> {};

TEST_P(MarksToRunWith, KeepsUsableMarksAndReplacesOthers) {
    const MarksRow& row = GetParam();
    const LocaleMarks marks = marksToRunWith(row.user, row.localeDefaults);
    EXPECT_EQ(marks.decimal, row.runsWith.decimal);
    EXPECT_EQ(marks.grouping, row.runsWith.grouping);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MarksToRunWith,
    testing::Values(
        // Usable pairs run as they are, whatever the locale's own are.
        MarksRow{{"Dutch"}, DUTCH_MARKS, ENGLISH, DUTCH_MARKS},
        MarksRow{{"English"}, ENGLISH, DUTCH_MARKS, ENGLISH},
        MarksRow{{"NarrowNoBreakSpaceGrouping"}, {",", "\u202F"}, ENGLISH, {",", "\u202F"}},
        MarksRow{{"BlankGrouping"}, {",", " "}, ENGLISH, {",", " "}},
        MarksRow{{"NoGrouping"}, {",", ""}, ENGLISH, {",", ""}},
        MarksRow{{"Swiss"}, {".", "\u2019"}, DUTCH_MARKS, {".", "\u2019"}},
        MarksRow{{"Arabic"}, {"\u066B", "\u066C"}, DUTCH_MARKS, {"\u066B", "\u066C"}},
        MarksRow{{"ApostropheDecimal"}, {"'", "\u2019"}, DUTCH_MARKS, {"'", "\u2019"}},
        MarksRow{{"SemicolonDecimal"}, {";", "."}, DUTCH_MARKS, {";", "."}},
        MarksRow{{"TwoCharacterDecimal"}, {",,", "."}, ENGLISH, {",,", "."}},
        MarksRow{{"GroupingStartsTheDecimal"}, {".,", "."}, ENGLISH, {".,", "."}},
        // An unusable decimal mark gives way to the locale's own marks.
        MarksRow{{"DecimalEqualsGrouping"}, {",", ","}, DUTCH_MARKS, DUTCH_MARKS},
        MarksRow{{"PointsBoth"}, {".", "."}, ENGLISH, ENGLISH},
        MarksRow{{"EmptyDecimal"}, {"", "."}, DUTCH_MARKS, DUTCH_MARKS},
        MarksRow{{"DigitDecimal"}, {"5", "."}, ENGLISH, ENGLISH},
        MarksRow{{"DigitInsideDecimal"}, {",0", "."}, DUTCH_MARKS, DUTCH_MARKS},
        MarksRow{{"MinusDecimal"}, {"-", ""}, DUTCH_MARKS, DUTCH_MARKS},
        MarksRow{{"PlusDecimal"}, {"+", "."}, DUTCH_MARKS, DUTCH_MARKS},
        MarksRow{{"ExponentLetterDecimal"}, {"e", "."}, ENGLISH, ENGLISH},
        MarksRow{{"CapitalExponentLetterDecimal"}, {"E", ""}, ENGLISH, ENGLISH},
        MarksRow{{"BlankDecimal"}, {" ", "."}, DUTCH_MARKS, DUTCH_MARKS},
        MarksRow{{"TabDecimal"}, {"\t", "."}, DUTCH_MARKS, DUTCH_MARKS},
        MarksRow{{"NoBreakSpaceDecimal"}, {"\u00A0", ""}, ENGLISH, ENGLISH},
        MarksRow{{"NarrowNoBreakSpaceDecimal"}, {"\u202F", ","}, ENGLISH, ENGLISH},
        // Where the locale's own marks are unusable too, the Dutch ones.
        MarksRow{{"BothUnusable"}, {",", ","}, UNUSABLE, DUTCH_MARKS},
        MarksRow{{"BothEmpty"}, UNUSABLE, UNUSABLE, DUTCH_MARKS},
        MarksRow{{"DefaultsDigit"}, {"", ""}, {"1", ""}, DUTCH_MARKS},
        // A grouping mark that is part of a number's syntax is dropped; the
        // decimal mark stays.
        MarksRow{{"DigitGrouping"}, {",", "1"}, ENGLISH, {",", ""}},
        MarksRow{{"MinusGrouping"}, {",", "-"}, ENGLISH, {",", ""}},
        MarksRow{{"PlusGrouping"}, {".", "+"}, DUTCH_MARKS, {".", ""}},
        MarksRow{{"ExponentLetterGrouping"}, {".", "e"}, DUTCH_MARKS, {".", ""}},
        MarksRow{{"DefaultsWithDigitGrouping"}, {"", ""}, {",", "0"}, {",", ""}}),
    test::rowName);

// Under any pair of marks a platform can hand over, what the program writes
// reads back as the same amount: pairs drawn from marks and from what a
// number text is made of.
TEST(MarksToRunWith, WhatItWritesReadsBackUnderAnyPair) {
    std::mt19937 random(20261222);
    constexpr std::string_view ALPHABET = "0123456789+-eE .,'\t\xC2\xA0\xE2\x80\xAF";
    std::uniform_int_distribution<std::size_t> length(0, 3);
    std::uniform_real_distribution<double> amount(-1e6, 1e6);
    for (int pair = 0; pair < 20000; ++pair) {
        const LocaleMarks user{test::randomText(random, ALPHABET, length(random)),
                               test::randomText(random, ALPHABET, length(random))};
        const LocaleMarks defaults{test::randomText(random, ALPHABET, length(random)),
                                   test::randomText(random, ALPHABET, length(random))};
        const LocaleMarks marks = marksToRunWith(user, defaults);
        for (const double value : {roundTo2(amount(random)), 0.5, -1e-7, 3e21}) {
            const std::string text = formatNumber(value, marks);
            ASSERT_TRUE(isNumber(text, marks)) << "'" << text << "' under '" << marks.decimal
                                               << "' and '" << marks.grouping << "'";
            ASSERT_EQ(toDouble(text, marks), value) << "'" << text << "' under '" << marks.decimal
                                                    << "' and '" << marks.grouping << "'";
        }
    }
}

} // namespace
} // namespace velmarok::form1
