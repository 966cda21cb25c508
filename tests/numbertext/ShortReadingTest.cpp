#include "numbertext/NumberReader.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RandomText.h"
#include "text/ByteLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace velmarok {
namespace {

using test::DUTCH;
using test::ENGLISH;

// A text at the end of a block with readable bytes before it, as the receipt
// reader's buffer has them: those right before it as given, and filler that
// looks like a number before those.
class PaddedText {
public:
    explicit PaddedText(std::string_view text, std::string_view before = "") {
        bytes_.fill('9');
        std::memcpy(end() - text.size() - before.size(), before.data(), before.size());
        std::memcpy(end() - text.size(), text.data(), text.size());
        length_ = text.size();
    }
    const char* end() const { return bytes_.data() + bytes_.size(); }
    char* end() { return bytes_.data() + bytes_.size(); }
    std::size_t length() const { return length_; }

private:
    std::array<char, 48> bytes_{};
    std::size_t length_ = 0;
};

std::optional<double> commonAmount(std::string_view text, const LocaleMarks& marks,
                                   std::string_view before = "") {
    const PaddedText padded(text, before);
    double value = 0;
    if (!NumberReader(marks).readCommonAmount(padded.end(), padded.length(), value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> shortWhole(std::string_view text, const LocaleMarks& marks) {
    const PaddedText padded(text);
    double value = 0;
    if (!NumberReader(marks).readShortWhole(padded.end(), padded.length(), value)) {
        return std::nullopt;
    }
    return value;
}

// The same double to the bit, so that a zero keeps its sign.
bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct ShortCase : test::NamedRow {
    std::string text;
    LocaleMarks marks;
    bool read;               // whether the short reading takes it, or leaves it to toDouble
    std::string before = ""; // the bytes right before the text
};

class CommonAmount : public testing::TestWithParam<ShortCase> {};

TEST_P(CommonAmount, GivesWhatToDoubleGivesOrLeavesTheText) {
    const auto& row = GetParam();
    const std::optional<double> value = commonAmount(row.text, row.marks, row.before);
    ASSERT_EQ(value.has_value(), row.read);
    if (value) {
        const Number<double> expected = toDouble(row.text, row.marks);
        ASSERT_TRUE(expected.has_value());
        EXPECT_TRUE(sameDouble(*value, *expected)) << *value << " against " << *expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CommonAmount,
    testing::Values(ShortCase{"Amount", "4,95", DUTCH, true},
                    ShortCase{"Grouped", "1.234,56", DUTCH, true},
                    ShortCase{"LongestGrouped", "-123.456,78", DUTCH, true},
                    ShortCase{"LongestUngrouped", "123456,78", DUTCH, true},
                    ShortCase{"NineDigits", "1234567,89", DUTCH, false},
                    ShortCase{"NineWholeBytes", "123456789,00", DUTCH, false},
                    ShortCase{"TwiceGrouped", "1.234.567,89", DUTCH, false},
                    ShortCase{"GroupingElsewhere", "12.34,50", DUTCH, false},
                    ShortCase{"GroupingFirst", ".234,50", DUTCH, false},
                    ShortCase{"SignThenGrouping", "-.234,50", DUTCH, false},
                    ShortCase{"AfterGroupingByte", "4,95", DUTCH, true, ".12"},
                    ShortCase{"SixBytesAfterGroupingByte", "234,56", DUTCH, true, "."},
                    ShortCase{"SignedAfterGroupingByte", "-34,56", DUTCH, true, "."},
                    ShortCase{"UngroupedAfterDecimalByte", "4,95", test::UNGROUPED, true, ",12"},
                    ShortCase{"Negative", "-2,50", DUTCH, true},
                    ShortCase{"NegativeZero", "-0,00", DUTCH, true},
                    ShortCase{"PlusSign", "+7,00", DUTCH, true},
                    ShortCase{"OneFractionDigit", "1,5", DUTCH, false},
                    ShortCase{"ThreeFractionDigits", "1,505", DUTCH, false},
                    ShortCase{"NoWholeDigits", ",50", DUTCH, false},
                    ShortCase{"SignAlone", "-", DUTCH, false},
                    ShortCase{"Whole", "40000", DUTCH, false},
                    ShortCase{"PointLocale", "1,234.56", ENGLISH, true},
                    ShortCase{"Ungrouped", "1234,50", test::UNGROUPED, true},
                    ShortCase{"UngroupedPoint", "1.234,50", test::UNGROUPED, false},
                    ShortCase{"LetterInWhole", "1a34,50", DUTCH, false},
                    ShortCase{"LetterInFraction", "1,5a", DUTCH, false},
                    ShortCase{"SignInside", "1-2,00", DUTCH, false},
                    ShortCase{"SignAndFractionOnly", "-,00", DUTCH, true},
                    ShortCase{"MultiByteGrouping", "1\u202F234,50", test::FRENCH, false},
                    ShortCase{"MultiByteMarks", "1\u066B50", test::ARABIC, false}),
    test::rowName);

// Texts over the bytes numbers are made of, after more such bytes: whatever
// the short reading takes, toDouble reads as the same double, and an amount
// of the common shape is always taken.
TEST(CommonAmountRandomised, AgreesWithToDouble) {
    constexpr std::string_view ALPHABET = "0123456789012345678901234567890123456789.,.,-+ eE";
    std::mt19937 random(20241222);
    std::uniform_int_distribution<std::size_t> length(0, 14);
    for (const LocaleMarks& marks : {DUTCH, ENGLISH, test::UNGROUPED}) {
        for (int i = 0; i < 50'000; ++i) {
            const std::string text = test::randomText(random, ALPHABET, length(random));
            const std::string before = test::randomText(random, ALPHABET, length(random));
            const std::optional<double> value = commonAmount(text, marks, before);
            if (value) {
                const Number<double> expected = toDouble(text, marks);
                ASSERT_TRUE(expected && sameDouble(*value, *expected))
                    << '[' << text << "] after [" << before << ']';
            }
        }
    }
}

TEST(CommonAmountRandomised, TakesEveryAmountOfTheCommonShape) {
    std::mt19937 random(20241223);
    std::uniform_int_distribution<std::int64_t> cents(-99'999'999, 99'999'999);
    for (int i = 0; i < 20'000; ++i) {
        const std::int64_t amount = cents(random) >> std::uniform_int_distribution(0, 36)(random);
        std::string whole = std::to_string(amount < 0 ? -amount / 100 : amount / 100);
        for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3) {
            whole.insert(static_cast<std::size_t>(at), 1, '.');
        }
        const std::int64_t fraction = (amount < 0 ? -amount : amount) % 100;
        const std::string text = (amount < 0 ? "-" : "") + whole + (fraction < 10 ? ",0" : ",") +
                                 std::to_string(fraction);
        const std::optional<double> value = commonAmount(text, DUTCH);
        ASSERT_TRUE(value.has_value()) << '[' << text << ']';
        EXPECT_TRUE(sameDouble(*value, *toDouble(text, DUTCH))) << '[' << text << ']';
    }
}

class ShortWhole : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortWhole, GivesWhatToDoubleGivesOrLeavesTheText) {
    const auto& row = GetParam();
    const std::optional<double> value = shortWhole(row.text, row.marks);
    ASSERT_EQ(value.has_value(), row.read);
    if (value) {
        EXPECT_TRUE(sameDouble(*value, *toDouble(row.text, row.marks)));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShortWhole,
                         testing::Values(ShortCase{"OneDigit", "2", DUTCH, true},
                                         ShortCase{"EightDigits", "12345678", DUTCH, true},
                                         ShortCase{"NineDigits", "123456789", DUTCH, false},
                                         ShortCase{"SignAndEightDigits", "-12345678", DUTCH, true},
                                         ShortCase{"NegativeZero", "-0", DUTCH, true},
                                         ShortCase{"Plus", "+40", DUTCH, true},
                                         ShortCase{"Fraction", "1,5", DUTCH, false},
                                         ShortCase{"Grouped", "1.000", DUTCH, false},
                                         ShortCase{"ByteAfterNine", "1:", DUTCH, false},
                                         ShortCase{"ByteBeforeZero", "/1", DUTCH, false},
                                         ShortCase{"SignAlone", "-", DUTCH, false},
                                         ShortCase{"Empty", "", DUTCH, false}),
                         test::rowName);

TEST(ShortWholeRandomised, AgreesWithToDouble) {
    std::mt19937 random(20241224);
    std::uniform_int_distribution<std::size_t> length(0, 10);
    for (int i = 0; i < 50'000; ++i) {
        std::string text = test::randomText(random, "0123456789/:-+,", length(random));
        const std::optional<double> value = shortWhole(text, DUTCH);
        if (value) {
            const Number<double> expected = toDouble(text, DUTCH);
            ASSERT_TRUE(expected && sameDouble(*value, *expected)) << '[' << text << ']';
        }
    }
}

#ifdef VELMAROK_SSE2
// The SSE2 lanes and their plain twins give the same bits and cents on
// random blocks of CRs, spaces, digits and other bytes.
TEST(ByteLanes, Sse2AndPortableAgree) {
    std::mt19937 random(20241225);
    std::uniform_int_distribution<int> byte(0, 255);
    std::array<char, 64> block{};
    for (int i = 0; i < 20'000; ++i) {
        for (char& c : block) {
            const int pick = byte(random);
            c = pick < 32    ? '\r'
                : pick < 64  ? ' '
                : pick < 160 ? static_cast<char>('0' + pick % 10)
                             : static_cast<char>(pick);
        }
        for (const char wanted : {'\r', ' '}) {
            ASSERT_EQ(lanes::sse2::equalMask<64>(block.data(), wanted),
                      lanes::portable::equalMask<64>(block.data(), wanted));
            ASSERT_EQ(lanes::sse2::equalMask<32>(block.data(), wanted),
                      lanes::portable::equalMask<32>(block.data(), wanted));
            ASSERT_EQ(lanes::sse2::equalMask<16>(block.data(), wanted),
                      lanes::portable::equalMask<16>(block.data(), wanted));
        }
        const auto firstLane = static_cast<unsigned>(i % 17);
        for (const unsigned grouped : {0U, 1U}) {
            const lanes::AmountLanes fast =
                lanes::sse2::commonAmountLanes(block.data(), firstLane, grouped);
            const lanes::AmountLanes plain =
                lanes::portable::commonAmountLanes(block.data(), firstLane, grouped);
            ASSERT_EQ(fast.digits, plain.digits);
            ASSERT_EQ(fast.cents, plain.cents);
        }
    }
}
#endif

} // namespace
} // namespace velmarok
