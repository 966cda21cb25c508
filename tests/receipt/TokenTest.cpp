#include "receipt/ReceiptEvaluator.h"
#include "support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace velmarok {
namespace {

using Tokens = std::vector<std::string_view>;
using Messages = std::vector<std::string>;

const LocaleMarks DECIMAL_COMMA{",", "."};

struct SplitCase {
    const char* name;
    std::string line;
    Tokens expected;
};

void PrintTo(const SplitCase& row, std::ostream* out) {
    *out << row.name;
}

class SplitTokens : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTokens, CutsAtEverySpace) {
    EXPECT_EQ(splitTokens(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTokens,
    testing::Values(SplitCase{"OneWord", "Totaal", {"Totaal"}},
                    SplitCase{"ItemLine", " 2 Kabel 1,50 3,00", {"", "2", "Kabel", "1,50", "3,00"}},
                    SplitCase{"MarkedLine", "> 1 Lamp", {">", "1", "Lamp"}},
                    SplitCase{"DoubleSpaceGivesEmptyToken", "a  b", {"a", "", "b"}},
                    SplitCase{"OneTrailingSpaceAddsNothing", "a b ", {"a", "b"}},
                    SplitCase{"TwoTrailingSpacesAddOne", "a b  ", {"a", "b", ""}},
                    SplitCase{"FourTrailingSpacesAddThree", "a    ", {"a", "", "", ""}},
                    SplitCase{"SpaceAlone", " ", {""}}, SplitCase{"TwoSpaces", "  ", {"", ""}},
                    SplitCase{"TabIsContent", "a\tb c", {"a\tb", "c"}},
                    SplitCase{"EmptyLine", "", {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// The evaluation of one line written the plain way, from the whole token
// list, as the yardstick for evaluateLine, which finds only the tokens it
// needs by scanning from both ends of the line.
struct Outcome {
    Messages messages;
    double added = 0;

    bool operator==(const Outcome&) const = default;
};

Outcome outcomeFromTokenList(std::string_view line) {
    const Tokens tokens = splitTokens(line);
    const std::size_t n = tokens.size();
    Outcome outcome;
    if (n < 2 || !isNumber(tokens[1], DECIMAL_COMMA) || !(tokens[0].empty() || tokens[0] == ">")) {
        return outcome;
    }
    if (!isNumber(tokens[n - 2], DECIMAL_COMMA) || !isNumber(tokens[n - 1], DECIMAL_COMMA)) {
        if (n >= 3) {
            outcome.messages.push_back("Error, geen productprijs: " + std::string(tokens[2]));
        }
        return outcome;
    }
    const double quantity = roundToWhole(*toDouble(tokens[1], DECIMAL_COMMA));
    const double unitPrice = *toDouble(tokens[n - 2], DECIMAL_COMMA);
    const double lineAmount = *toDouble(tokens[n - 1], DECIMAL_COMMA);
    const double low = quantity * (unitPrice - PRICE_TOLERANCE);
    const double high = quantity * (unitPrice + PRICE_TOLERANCE);
    if (std::min(low, high) > lineAmount || std::max(low, high) < lineAmount) {
        outcome.messages.push_back("Fout berekening! " +
                                   formatNumber(quantity * unitPrice, DECIMAL_COMMA) + " <> " +
                                   formatNumber(lineAmount, DECIMAL_COMMA));
    }
    outcome.added = lineAmount;
    return outcome;
}

Outcome outcomeOfEvaluateLine(std::string_view line) {
    test::RecordingNotifier notifier;
    ReceiptEvaluator evaluator(DECIMAL_COMMA, notifier);
    evaluator.evaluateLine(line);
    return {notifier.messages, evaluator.result().sum};
}

// Every token of these lines is a different number or word, so a wrong
// position shows in the message or in the amount added.
class TokenPositions : public testing::TestWithParam<std::string> {};

TEST_P(TokenPositions, AgreeWithTheTokenList) {
    EXPECT_EQ(outcomeOfEvaluateLine(GetParam()), outcomeFromTokenList(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Lines, TokenPositions,
                         testing::Values(" 2", " 2 ", " 2  ", " 2   ", " 3 5", " 3 5 ", " 3 5  ",
                                         " 3 7 11", " 3 7 11 ", " 3 7 11  ", " 3 A 5 7",
                                         " 3 A 5 7 ", " 3 A 5 7  ", " 3 A 5 7   ", " 3 A B 5 7",
                                         " 3 A B C 5 7", " 3 A B C 5 7 ", " 3  5 7", " 3 A  7",
                                         " 3 A 5  7", "> 3 A 5 7", "> 3 5", "> 3", "> 3 ", "> 3  ",
                                         " 3 A 5 7 9 11", " 3 A 5 7  11", " 3 A 5 7 11 ",
                                         " 3 A 5 7 11  ", " 3  ", " 3   A", " 3 A 5\t7 9",
                                         " 12345678901 Verlengsnoer12345 7,25 79752,75",
                                         " 1 A 0000000000000000000005 00000000000000005",
                                         " 1234567 8 9 ", " 1  12345678 12345678  "));

// Lines over a small alphabet reach every shape: runs of spaces at either
// end, marks and numbers in every position, overlapping positions, and
// tokens both shorter and longer than the eight bytes searched at once.
TEST(TokenPositionsRandomised, AgreeWithTheTokenList) {
    constexpr std::string_view ALPHABET = "   >1234567890,a\xA0";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> length(1, 40);
    std::uniform_int_distribution<std::size_t> letter(0, ALPHABET.size() - 1);
    for (int i = 0; i < 20'000; ++i) {
        std::string line(length(random), ' ');
        for (char& c : line) {
            c = ALPHABET[letter(random)];
        }
        ASSERT_EQ(outcomeOfEvaluateLine(line), outcomeFromTokenList(line)) << '"' << line << '"';
    }
}

} // namespace
} // namespace velmarok
