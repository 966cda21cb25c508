#include "receipt/ReceiptEvaluator.h"
#include "reference/ReferenceReceipt.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RandomText.h"
#include "testsupport/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velmarok {
namespace {

using Messages = std::vector<std::string>;

using test::DUTCH;

struct SplitCase : test::NamedRow {
    std::string line;
    std::vector<std::string_view> expected;
};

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
                    SplitCase{"LfIsContent", "a\nb c", {"a\nb", "c"}},
                    SplitCase{"EmptyLine", "", {}}),
    test::rowName);

// evaluateLine finds only the tokens it needs, working inward from both
// ends, and evaluateLinePart finds them as the parts come; the reference
// reads the whole token list.
using reference::LineOutcome;

LineOutcome outcomeOfEvaluateLine(std::string_view line,
                                  std::size_t keptLength = KEPT_TOKEN_LENGTH) {
    test::RecordingNotifier notifier;
    ReceiptEvaluator evaluator(DUTCH, notifier, keptLength);
    evaluator.evaluateLine(line);
    const double sum = evaluator.result().sum;
    return {notifier.messages, sum == 0 ? std::nullopt : std::optional(sum)};
}

// The line in parts cut at the given places, in order.
LineOutcome outcomeOfLineParts(std::string_view line, const std::vector<std::size_t>& cuts,
                               std::size_t keptLength) {
    test::RecordingNotifier notifier;
    ReceiptEvaluator evaluator(DUTCH, notifier, keptLength);
    std::size_t start = 0;
    for (const std::size_t cut : cuts) {
        evaluator.evaluateLinePart(line.substr(start, cut - start));
        start = cut;
    }
    evaluator.evaluateLinePart(line.substr(start));
    evaluator.finishLine();
    const double sum = evaluator.result().sum;
    return {notifier.messages, sum == 0 ? std::nullopt : std::optional(sum)};
}

LineOutcome referenceOutcome(std::string_view line, std::size_t keptLength = KEPT_TOKEN_LENGTH) {
    LineOutcome outcome = reference::referenceLine(line, DUTCH, keptLength);
    if (outcome.added == 0.0) {
        outcome.added.reset();
    }
    return outcome;
}

// Every token of these lines is a different number or word, so a wrong
// position shows in the message or in the amount added.
class TokenPositions : public testing::TestWithParam<std::string> {};

TEST_P(TokenPositions, AgreeWithTheTokenList) {
    EXPECT_EQ(outcomeOfEvaluateLine(GetParam()), referenceOutcome(GetParam()));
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
    for (int i = 0; i < 20'000; ++i) {
        const std::string line = test::randomText(random, ALPHABET, length(random));
        ASSERT_EQ(outcomeOfEvaluateLine(line), referenceOutcome(line)) << '"' << line << '"';
    }
}

// The same lines with tokens kept only one to six bytes far, whole and in
// parts cut anywhere, also inside a run of spaces or right after the last.
TEST(KeptTokensRandomised, AgreeWithTheTokenList) {
    constexpr std::string_view ALPHABET = "   >1234567890,a\xA0\xC3\xA9";
    std::mt19937 random(20241222);
    std::uniform_int_distribution<std::size_t> length(1, 40);
    std::uniform_int_distribution<std::size_t> keptLength(1, 6);
    for (int i = 0; i < 20'000; ++i) {
        const std::string line = test::randomText(random, ALPHABET, length(random));
        std::vector<std::size_t> cuts(std::uniform_int_distribution<std::size_t>(0, 4)(random));
        for (std::size_t& cut : cuts) {
            cut = std::uniform_int_distribution<std::size_t>(0, line.size())(random);
        }
        std::ranges::sort(cuts);
        const std::size_t kept = keptLength(random);
        const LineOutcome expected = referenceOutcome(line, kept);
        ASSERT_EQ(outcomeOfEvaluateLine(line, kept), expected) << '"' << line << "\" " << kept;
        ASSERT_EQ(outcomeOfLineParts(line, cuts, kept), expected) << '"' << line << "\" " << kept;
    }
}

} // namespace
} // namespace velmarok
