// The faster finders of a line's tokens held to splitTokens, the tokenising
// rule written out: findItemTokens (forward and backward), StreamedTokens
// (parts cut anywhere), findQuantity (the lost pieces' test) and
// findNumberTokens (a block of spaces at each end) each keep the tokens that
// the whole token list has and decide as it does whether the line may be an
// item line. The fast reading of the common item line gives the numbers that
// the general reading gives, or is not taken. The lines are those of the
// receipt fuzzer's seeds, cut at CR and at LF, and random ones.

#include "receipt/CommonItemLine.h"
#include "receipt/ItemTokens.h"
#include "receipt/ReceiptEvaluator.h"
#include "reference/ReferenceReceipt.h"
#include "testsupport/Marks.h"
#include "testsupport/RandomText.h"
#include "testsupport/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace velmarok {
namespace {

KeptToken keptOf(std::string_view token, std::size_t bound) {
    return {token.substr(0, bound), token.size() > bound};
}

// What a finder must keep of the line, from its whole token list.
std::optional<ItemTokens> expectedTokens(std::string_view line, std::size_t bound) {
    const std::vector<std::string_view> tokens = splitTokens(line);
    const std::size_t count = tokens.size();
    if (count < 2 || !isItemMark(tokens[0])) {
        return std::nullopt;
    }
    ItemTokens kept;
    kept.quantity = keptOf(tokens[1], bound);
    kept.tokenCount = std::min<std::size_t>(count, 4);
    if (count >= 3) {
        kept.article = keptOf(tokens[2], bound);
        kept.unitPrice = keptOf(tokens[count - 2], bound);
        kept.lineAmount = keptOf(tokens[count - 1], bound);
    }
    return kept;
}

std::string shown(const KeptToken& token) {
    return "[" + std::string(token.text) + (token.cut ? "...]" : "]");
}

std::string shown(const std::optional<KeptToken>& token) {
    return token ? shown(*token) : "no item line";
}

std::string shown(const std::optional<ItemTokens>& tokens) {
    if (!tokens) {
        return "no item line";
    }
    return std::to_string(tokens->tokenCount) + " tokens " + shown(tokens->quantity) +
           shown(tokens->article) + shown(tokens->unitPrice) + shown(tokens->lineAmount);
}

// The line as the reader hands it over: in its buffer, with padding of
// meaningless bytes (spaces among them) on either side and a CR after it.
class BufferedLine {
public:
    BufferedLine(std::string_view line, std::mt19937& random)
        : bytes_(test::randomText(random, " 1,>", LINE_PADDING) + std::string(line) + '\r' +
                 test::randomText(random, " 1,>", LINE_PADDING - 1)) {}

    const char* begin() const { return bytes_.data() + LINE_PADDING; }
    const char* end() const { return bytes_.data() + bytes_.size() - LINE_PADDING; }

private:
    std::string bytes_;
};

std::string_view viewOf(const TokenEnd& token) {
    return {token.end - token.length, token.length};
}

struct FinderCheck {
    std::mt19937 random{20261230};
    std::size_t numberTokensFound = 0;
    std::size_t commonLinesRead = 0;

    void check(std::string_view line, std::size_t bound) {
        const std::optional<ItemTokens> expected = expectedTokens(line, bound);
        const std::string wanted = shown(expected);
        SCOPED_TRACE('"' + std::string(line) + "\" kept " + std::to_string(bound));
        ASSERT_EQ(shown(findItemTokens(line, bound)), wanted);
        ASSERT_EQ(shown(streamed(line, bound)), wanted);
        const std::string quantity =
            expected ? shown(expected->quantity) : shown(std::optional<KeptToken>());
        ASSERT_EQ(shown(findQuantity(line, bound)), quantity);
        // A lost piece that spans parts is kept only this far.
        ASSERT_EQ(shown(findQuantity(line.substr(0, MARK_BYTES + bound + 1), bound)), quantity);
        checkNumberTokens(line);
    }

    // The line in parts cut at random places, also inside a run of spaces.
    std::optional<ItemTokens> streamed(std::string_view line, std::size_t bound) {
        std::vector<std::size_t> cuts(std::uniform_int_distribution<std::size_t>(0, 4)(random));
        for (std::size_t& cut : cuts) {
            cut = std::uniform_int_distribution<std::size_t>(0, line.size())(random);
        }
        std::ranges::sort(cuts);
        tokens_ = StreamedTokens(bound);
        std::size_t start = 0;
        for (const std::size_t cut : cuts) {
            tokens_.append(line.substr(start, cut - start));
            start = cut;
        }
        tokens_.append(line.substr(start));
        EXPECT_EQ(tokens_.empty(), line.empty());
        return tokens_.itemTokens();
    }

    void checkNumberTokens(std::string_view line) {
        const BufferedLine buffered(line, random);
        const std::size_t start = quantityStart({buffered.begin(), MARK_BYTES});
        const std::optional<ItemTokens> whole = expectedTokens(line, line.size());
        if (start == 0) {
            ASSERT_FALSE(whole) << "the start of the buffer tells no item line";
            return;
        }
        NumberTokens found{};
        if (!findNumberTokens(buffered.begin(), line.size(), start, found)) {
            return;
        }
        ++numberTokensFound;
        ASSERT_TRUE(whole && whole->tokenCount == 4) << "only lines of four tokens or more";
        // A token 1 that does not end in the head block is taken to end
        // at the block's end, longer than any short reading takes.
        const std::string_view quantity = viewOf(found.quantity);
        if (quantity != whole->quantity.text) {
            EXPECT_EQ(found.quantity.end, buffered.begin() + HEAD_BLOCK);
            EXPECT_TRUE(whole->quantity.text.starts_with(quantity));
            EXPECT_GT(quantity.size(), NumberReader::SHORT_WHOLE_DIGITS + 1);
        }
        EXPECT_EQ(viewOf(found.unitPrice), whole->unitPrice.text);
        EXPECT_EQ(viewOf(found.lineAmount), whole->lineAmount.text);
    }

    // The numbers read the fast way against findItemTokens and toDouble.
    void checkCommonReading(std::string_view line, const LocaleMarks& marks) {
        SCOPED_TRACE('"' + std::string(line) + '"');
        const NumberReader reader(marks, CodePageForms::Windows1252);
        const BufferedLine buffered(line, random);
        ItemNumbers numbers;
        const CommonReading reading = readCommonItemLine(reader, buffered.begin(), buffered.end(),
                                                         KEPT_TOKEN_LENGTH, numbers);
        const std::optional<ItemTokens> tokens = findItemTokens(line, KEPT_TOKEN_LENGTH);
        if (reading == CommonReading::NoItemLine) {
            ASSERT_FALSE(tokens);
        }
        if (reading != CommonReading::Read) {
            return;
        }
        ++commonLinesRead;
        ASSERT_TRUE(tokens && tokens->tokenCount == 4);
        const Number<double> quantity = reader.toDouble(tokens->quantity.text);
        const Number<double> unitPrice = reader.toDouble(tokens->unitPrice.text);
        const Number<double> lineAmount = reader.toDouble(tokens->lineAmount.text);
        ASSERT_TRUE(quantity && unitPrice && lineAmount);
        const auto bits = [](double value) {
            return std::bit_cast<std::uint64_t>(value);
        };
        EXPECT_EQ(bits(numbers.quantity), bits(roundToWhole(*quantity)));
        EXPECT_EQ(bits(numbers.unitPrice), bits(*unitPrice));
        EXPECT_EQ(bits(numbers.lineAmount), bits(*lineAmount));
    }

private:
    StreamedTokens tokens_{1};
};

// Bounds around the shortest tokens and the one the window keeps.
constexpr std::array<std::size_t, 5> BOUNDS = {1, 2, 5, NumberReader::SHORT_TEXT_LENGTH,
                                               KEPT_TOKEN_LENGTH};

// The texts between the separators, empty ones too.
std::vector<std::string> cutAt(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

// The seeds' texts after their first byte (which picks the marks), cut at
// CR as the reader cuts them, and those lines cut once more at LF.
std::vector<std::string> seedLines() {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(VELMAROK_RECEIPT_SEEDS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        const std::string text = reference::referenceText(std::string_view(bytes).substr(1));
        for (const std::string& line : cutAt(text, '\r')) {
            lines.push_back(line);
            std::ranges::copy(cutAt(line, '\n'), std::back_inserter(lines));
        }
    }
    return lines;
}

TEST(TokenFinders, KeepWhatSplitTokensGivesOnTheSeedLines) {
    const std::vector<std::string> lines = seedLines();
    ASSERT_GT(lines.size(), 100u) << "the seeds are read from " << VELMAROK_RECEIPT_SEEDS;
    FinderCheck finders;
    for (const std::string& line : lines) {
        for (const std::size_t bound : BOUNDS) {
            finders.check(line, bound);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
        }
        finders.checkCommonReading(line, test::DUTCH);
        finders.checkCommonReading(line, test::ENGLISH);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    EXPECT_GT(finders.numberTokensFound, 0u);
    EXPECT_GT(finders.commonLinesRead, 0u);
}

// Random lines of tokens that item lines hold, of numbers in common and
// uncommon shapes and of random bytes, joined by one space or more, with
// or without spaces at the end: every shape of token 0, every token count,
// and last tokens both inside and beyond the blocks that findNumberTokens
// looks at. Half of them are laid out as item lines, with token 0, the
// quantity and the last two drawn from what such lines hold.
std::string randomLine(std::mt19937& random) {
    using Tokens = std::vector<std::string_view>;
    static const Tokens MARKS = {"", ">", ">>"};
    static const Tokens WHOLES = {"2", "-3", "+4", "12345678", "123456789"};
    static const Tokens AMOUNTS = {"1,50",          "1.234,56", "-4,95", "0,05", "1234567,89",
                                   "12.345.678,90", "1.50",     "1,5",   "1E3"};
    static const Tokens WORDS = {"Kabel", "\t", "a\nb"};
    const auto from = [&random](const Tokens& tokens) {
        return std::string(
            tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(random)]);
    };
    std::uniform_int_distribution<std::size_t> count(1, 8);
    std::uniform_int_distribution<std::size_t> length(1, 40);
    std::vector<std::string> tokens(count(random));
    // A group drawn for each token, or random bytes past the last group.
    const std::array<const Tokens*, 4> groups = {&MARKS, &WHOLES, &AMOUNTS, &WORDS};
    std::uniform_int_distribution<std::size_t> group(0, groups.size());
    for (std::string& token : tokens) {
        const std::size_t drawn = group(random);
        token = drawn < groups.size()
                    ? from(*groups[drawn])
                    : test::randomText(random, "  >1234567890,.-a\xA0\n", length(random));
    }
    if (std::uniform_int_distribution(0, 1)(random) == 0 && tokens.size() >= 4) {
        tokens[0] = from(MARKS);
        tokens[1] = from(WHOLES);
        tokens[tokens.size() - 2] = from(AMOUNTS);
        tokens.back() = from(AMOUNTS);
    }
    std::string line = tokens[0];
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        line += ' ' + tokens[i];
    }
    return line + std::string(std::uniform_int_distribution<std::size_t>(0, 3)(random), ' ');
}

TEST(TokenFinders, KeepWhatSplitTokensGivesOnRandomLines) {
    std::mt19937 random(20261230);
    std::uniform_int_distribution<std::size_t> bound(0, BOUNDS.size() - 1);
    FinderCheck finders;
    for (int i = 0; i < 30'000; ++i) {
        const std::string line = randomLine(random);
        finders.check(line, BOUNDS[bound(random)]);
        finders.checkCommonReading(line, i % 2 == 0 ? test::DUTCH : test::ENGLISH);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    EXPECT_GT(finders.numberTokensFound, 1000u);
    EXPECT_GT(finders.commonLinesRead, 100u);
}

// The text after the last CR in parts cut anywhere, with tokens kept only
// a few bytes far: the pieces between LFs that would be item lines are
// counted as the reference counts them, also where a piece spans parts.
TEST(LostItemLines, AreCountedAsTheReferenceCountsThem) {
    std::mt19937 random(20261231);
    std::uniform_int_distribution<std::size_t> pieces(1, 6);
    std::uniform_int_distribution<std::size_t> kept(1, 6);
    for (int i = 0; i < 5'000; ++i) {
        std::string text;
        for (std::size_t piece = 0, count = pieces(random); piece < count; ++piece) {
            text += randomLine(random) + (piece + 1 < count ? "\n" : "");
        }
        const std::size_t keptLength = kept(random);
        test::RecordingNotifier notifier;
        ReceiptEvaluator evaluator(test::DUTCH, notifier, keptLength);
        std::size_t start = 0;
        for (std::size_t cuts = pieces(random); cuts > 0 && start < text.size(); --cuts) {
            const std::size_t cut =
                std::uniform_int_distribution<std::size_t>(start, text.size())(random);
            evaluator.evaluateLinePart(std::string_view(text).substr(start, cut - start));
            start = cut;
        }
        evaluator.evaluateLinePart(std::string_view(text).substr(start));
        evaluator.finishReceipt(0);
        ASSERT_EQ(notifier.messages,
                  reference::referenceReceipt(text, test::DUTCH, keptLength).messages)
            << '"' << text << "\" kept " << keptLength;
    }
}

} // namespace
} // namespace velmarok
