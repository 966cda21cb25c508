#include "receipt/ReceiptEvaluator.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace velmarok {
namespace {

using Messages = std::vector<std::string>;

using test::DUTCH;
using test::ENGLISH;

struct LineCase : test::NamedRow {
    std::string line;
    Messages messages;
    double added;
};

struct LineOutcome {
    Messages messages;
    ReceiptResult result;
};

LineOutcome evaluateOne(std::string_view line, const LocaleMarks& marks) {
    test::RecordingNotifier notifier;
    ReceiptEvaluator evaluator(marks, notifier);
    evaluator.evaluateLine(line);
    return {notifier.messages, evaluator.result()};
}

void expectOutcome(const LineCase& row, const LocaleMarks& marks) {
    const LineOutcome outcome = evaluateOne(row.line, marks);
    EXPECT_EQ(outcome.messages, row.messages) << '"' << row.line << '"';
    EXPECT_EQ(outcome.result.sum, row.added) << '"' << row.line << '"';
    EXPECT_EQ(outcome.result.status, ReceiptStatus::Complete);
}

class DecimalCommaLine : public testing::TestWithParam<LineCase> {};

TEST_P(DecimalCommaLine, GivesItsMessagesAndAmount) {
    expectOutcome(GetParam(), DUTCH);
}

INSTANTIATE_TEST_SUITE_P(
    ItemLines, DecimalCommaLine,
    testing::Values(
        LineCase{"LeadingSpacePasses", " 2 Kabel 1,50 3,00", {}, 3.0},
        LineCase{"MarkPasses", "> 1 Lamp 4,95 4,95", {}, 4.95},
        LineCase{"AmountTooHigh", " 2 Kabel 1,50 3,10", {"Fout berekening! 3 <> 3,1"}, 3.1},
        LineCase{"JustAboveHigh", " 1 Clip 1,00 1,01", {"Fout berekening! 1 <> 1,01"}, 1.01},
        LineCase{"BandGrowsWithQuantity", " 4 Clip 1,00 4,02", {}, 4.02},
        LineCase{"JustAboveLow", " 4 Clip 1,00 3,98", {}, 3.98},
        // The band ends a little beyond half a cent per unit, so that a
        // thousand units at 1,00 may come to 1005,00, but not much further.
        LineCase{"HalfACentPerUnitPasses", " 1000 Clip 1,00 1005,00", {}, 1005.0},
        LineCase{"JustBeyondHalfACentPerUnit",
                 " 1000 Clip 1,00 1005,0002",
                 {"Fout berekening! 1000 <> 1005,0002"},
                 1005.0002},
        LineCase{"AboveTheGrownBand", " 4 Clip 1,00 4,03", {"Fout berekening! 4 <> 4,03"}, 4.03},
        LineCase{"AmountTooLow", " 4 Clip 1,00 3,97", {"Fout berekening! 4 <> 3,97"}, 3.97},
        LineCase{"ZeroQuantity", " 0 Clip 1,00 0", {}, 0.0},
        LineCase{"ArticleWithoutPrice", " 2 Kabel", {"Error, geen productprijs: Kabel"}, 0.0},
        LineCase{"QuantityAlone", " 2", {}, 0.0},
        LineCase{"QuantityIsAlsoUnitPrice", " 2 5", {"Fout berekening! 4 <> 5"}, 5.0},
        LineCase{"EmptyArticle", " 2  Kabel", {"Error, geen productprijs: "}, 0.0},
        LineCase{"FirstTokenNotEmpty", "2 Kabel 1,50 3,00", {}, 0.0},
        LineCase{"QuantityTokenEmpty", "  2 Kabel 1,50 3,00", {}, 0.0},
        LineCase{"MarkJoinedToQuantity", ">2 Kabel 1,50 3,00", {}, 0.0},
        LineCase{"MarkOfTwoCharacters", ">> 2 Kabel 1,50 3,00", {}, 0.0},
        LineCase{"OneTrailingSpace", " 2 Kabel 1,50 3,00 ", {}, 3.0},
        LineCase{
            "TwoTrailingSpaces", " 2 Kabel 1,50 3,00  ", {"Error, geen productprijs: Kabel"}, 0.0},
        LineCase{"SingleWord", "Totaal", {}, 0.0}, LineCase{"SingleNumber", "12,50", {}, 0.0},
        LineCase{"FractionalQuantityRounds", " 1,5 Kabel 2,00 4,00", {}, 4.0},
        LineCase{"HalfQuantityRoundsToEven", " 2,5 Kabel 2,00 4,00", {}, 4.0},
        LineCase{"SpaceAlone", " ", {}, 0.0}, LineCase{"TwoSpaces", "  ", {}, 0.0},
        LineCase{"MarkAlone", ">", {}, 0.0}, LineCase{"MarkAndSpace", "> ", {}, 0.0},
        LineCase{
            "UnitPriceNotANumber", " 2 Kabel stuk 3,00", {"Error, geen productprijs: Kabel"}, 0.0},
        LineCase{"TabIsNotASeparator", " 2\tKabel 1,50 3,00", {}, 0.0},
        LineCase{"MiddleTokensAreNotRead", " 3 Schroef M4 x 20 doos 0,15 0,45", {}, 0.45},
        LineCase{"GroupedAmount", " 1 Kast 1.234,50 1.234,50", {}, 1234.5},
        LineCase{"PointIsGroupingHere", " 1 Kast 12.50 12.50", {}, 1250.0},
        LineCase{"NegativeAmountFails", " 1 Retour 2,00 -2,00", {"Fout berekening! 2 <> -2"}, -2.0},
        // An amount beyond the largest double is no amount, also where rounding
        // to the nearest double would give the largest one.
        LineCase{"LargestAmountPasses",
                 " 1 X 1,7976931348623157E+308 1,7976931348623157E+308",
                 {},
                 DBL_MAX},
        LineCase{"AmountJustAboveTheLargest",
                 " 1 X 1,00 1,7976931348623158E+308",
                 {"Error, geen productprijs: X"},
                 0.0},
        LineCase{"AmountJustAboveTheLargestWrittenOut",
                 " 1 X 1,00 17976931348623158" + std::string(292, '0'),
                 {"Error, geen productprijs: X"},
                 0.0},
        LineCase{"UnitPriceJustBelowTheLowest",
                 " 1 X -1,7976931348623158E+308 1,00",
                 {"Error, geen productprijs: X"},
                 0.0}),
    test::rowName);

class DecimalPointLine : public testing::TestWithParam<LineCase> {};

TEST_P(DecimalPointLine, GivesItsMessagesAndAmount) {
    expectOutcome(GetParam(), ENGLISH);
}

INSTANTIATE_TEST_SUITE_P(
    ItemLines, DecimalPointLine,
    testing::Values(
        LineCase{"Passes", " 2 Cable 1.50 3.00", {}, 3.0},
        LineCase{"MessageUsesPoint", " 2 Cable 1.50 3.10", {"Fout berekening! 3 <> 3.1"}, 3.1},
        LineCase{"CommaIsGrouping", " 1 Desk 12,50 12,50", {}, 1250.0}),
    test::rowName);

// The quantity is token 1 rounded to a whole number, whatever its size.
class QuantityOutsideInt16 : public testing::TestWithParam<LineCase> {};

TEST_P(QuantityOutsideInt16, UsesItsOwnValue) {
    expectOutcome(GetParam(), DUTCH);
}

INSTANTIATE_TEST_SUITE_P(
    Mends, QuantityOutsideInt16,
    testing::Values(
        LineCase{"LargeQuantityPasses", " 40000 Clip 1,00 40000", {}, 40000.0},
        LineCase{"LargeQuantityFails", " 40000 Clip 1,00 4", {"Fout berekening! 40000 <> 4"}, 4.0},
        LineCase{"BelowInt16Passes", " -40000 Clip 1,00 -40000", {}, -40000.0},
        LineCase{"HalfAboveInt16RoundsUp", " 32767,5 Clip 1,00 32768", {}, 32768.0},
        LineCase{"ExponentQuantity", " 1E6 Clip 2 2E6", {}, 2e6}),
    test::rowName);

// A negative quantity turns the band around: the amount must lie between
// quantity x (price + tolerance) and quantity x (price - tolerance).
class NegativeQuantity : public testing::TestWithParam<LineCase> {};

TEST_P(NegativeQuantity, ChecksTheTurnedBand) {
    expectOutcome(GetParam(), DUTCH);
}

INSTANTIATE_TEST_SUITE_P(
    Mends, NegativeQuantity,
    testing::Values(
        LineCase{"ExactProductPasses", " -2 Retour 1,50 -3,00", {}, -3.0},
        LineCase{"InsideTheBandPasses", " -4 Retour 1,00 -4,02", {}, -4.02},
        LineCase{"OtherSideOfTheBandPasses", " -4 Retour 1,00 -3,98", {}, -3.98},
        LineCase{"BeyondTheBand", " -4 Retour 1,00 -4,03", {"Fout berekening! -4 <> -4,03"}, -4.03},
        LineCase{"WrongSign", " -2 Retour 1,50 3,00", {"Fout berekening! -3 <> 3"}, 3.0}),
    test::rowName);

// Products beyond the double range: the band ends become infinities, which
// still compare correctly, and the message shows the factors instead.
class ProductOutOfRange : public testing::TestWithParam<LineCase> {};

TEST_P(ProductOutOfRange, ComparesAndReportsWithoutInfinity) {
    expectOutcome(GetParam(), DUTCH);
}

INSTANTIATE_TEST_SUITE_P(
    Mends, ProductOutOfRange,
    testing::Values(LineCase{"FiniteAmountFails",
                             " 1E300 Kast 1E300 5",
                             {"Fout berekening! 1E+300 x 1E+300 <> 5"},
                             5.0},
                    LineCase{"NegativeFiniteAmountFails",
                             " -1E300 Kast 1E300 5",
                             {"Fout berekening! -1E+300 x 1E+300 <> 5"},
                             5.0},
                    LineCase{"LargestAmountStillBelowTheProduct",
                             " 2 Kast 1E308 1E308",
                             {"Fout berekening! 2 x 1E+308 <> 1E+308"},
                             1e308},
                    LineCase{"ProductInRangePasses", " 1 Kast 1E308 1E308", {}, 1e308}),
    test::rowName);

// Tokens are bytes: one that is not valid UTF-8 reaches the message as it is.
TEST(ItemLineBytes, ArticleReachesTheMessageUnchanged) {
    const std::string article = "Kabel\xFF\xC3(\x80\xC2\xA0XL";
    const LineOutcome outcome = evaluateOne(" 2 " + article + " 1,50 x", DUTCH);
    EXPECT_EQ(outcome.messages, Messages{"Error, geen productprijs: " + article});
}

TEST(ItemLineBytes, NulInsideATokenKeepsItFromBeingANumber) {
    using namespace std::string_literals;
    EXPECT_EQ(evaluateOne(" 2 Kabel 1,50 3,00\0"s, DUTCH).messages,
              Messages{"Error, geen productprijs: Kabel"});
}

TEST(ItemLineTokens, LineOfFortyThousandTokensIsEvaluated) {
    std::string line = " 2 Kabel";
    for (int i = 0; i < 40'000; ++i) {
        line += " x";
    }
    const LineOutcome passing = evaluateOne(line + " 1,50 3,00", DUTCH);
    EXPECT_TRUE(passing.messages.empty());
    EXPECT_EQ(passing.result.sum, 3.0);
    const LineOutcome failing = evaluateOne(line + " 1,50 3,10", DUTCH);
    EXPECT_EQ(failing.messages, Messages{"Fout berekening! 3 <> 3,1"});
}

TEST(ReceiptSum, AddsAmountsInLineOrderWithOrWithoutMessages) {
    test::RecordingNotifier notifier;
    ReceiptEvaluator evaluator(DUTCH, notifier);
    for (const char* line : {" 1 A 0,10 0,10", "Tussentotaal 0,10", " 1 B 0,20 0,25", " 1 C x"}) {
        evaluator.evaluateLine(line);
    }
    EXPECT_EQ(evaluator.result().sum, 0.1 + 0.25);
    EXPECT_EQ(notifier.messages,
              (Messages{"Fout berekening! 0,2 <> 0,25", "Error, geen productprijs: C"}));
}

TEST(ReceiptSum, StopsGrowingBeyondTheDoubleRange) {
    test::RecordingNotifier notifier;
    ReceiptEvaluator evaluator(DUTCH, notifier);
    evaluator.evaluateLine(" 1 A 1E308 1E308");
    evaluator.evaluateLine(" 1 B 1E308 1E308");
    EXPECT_EQ(evaluator.result().status, ReceiptStatus::SumOutOfRange);
    EXPECT_EQ(evaluator.result().sum, 1e308);
    // Later amounts are not added, but their lines are still checked.
    evaluator.evaluateLine(" 1 C -1E308 -1E308");
    evaluator.evaluateLine(" 2 D 1,00 3,00");
    EXPECT_EQ(evaluator.result().sum, 1e308);
    EXPECT_EQ(notifier.messages, Messages{"Fout berekening! 2 <> 3"});
}

} // namespace
} // namespace velmarok
