#include "numbertext/ByteLanes.h"
#include "numbertext/NumberReader.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RandomText.h"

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
// reader's buffer has them; the bytes before are filler that looks like a number.
class PaddedText {
public:
    explicit PaddedText(std::string_view text) {
        bytes_.fill('9');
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

std::optional<double> shortText(std::string_view text, const LocaleMarks& marks) {
    const PaddedText padded(text);
    return NumberReader(marks).readShortText(padded.end(), padded.length());
}

std::optional<double> shortWhole(std::string_view text, const LocaleMarks& marks) {
    const PaddedText padded(text);
    return NumberReader(marks).readShortWhole(padded.end(), padded.length());
}

// The same double to the bit, so that a zero keeps its sign.
bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct ShortCase : test::NamedRow {
    std::string text;
    LocaleMarks marks;
    bool read; // whether the short reading takes it, or leaves it to toDouble
};

class ShortText : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortText, GivesWhatToDoubleGivesOrLeavesTheText) {
    const auto& row = GetParam();
    const std::optional<double> value = shortText(row.text, row.marks);
    ASSERT_EQ(value.has_value(), row.read);
    if (value) {
        const Number<double> expected = toDouble(row.text, row.marks);
        ASSERT_TRUE(expected.has_value());
        EXPECT_TRUE(sameDouble(*value, *expected)) << *value << " against " << *expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShortText,
    testing::Values(
        ShortCase{"Amount", "4,95", DUTCH, true}, ShortCase{"Grouped", "1.234,56", DUTCH, true},
        ShortCase{"TwiceGrouped", "12.345.678,90", DUTCH, true},
        ShortCase{"GroupingAnywhere", "12.50", DUTCH, true},
        ShortCase{"Negative", "-2,50", DUTCH, true},
        ShortCase{"NegativeZero", "-0,00", DUTCH, true}, ShortCase{"PlusSign", "+7", DUTCH, true},
        ShortCase{"FractionOnly", ",5", DUTCH, true},
        ShortCase{"NoFractionDigits", "5,", DUTCH, true},
        ShortCase{"FifteenDigits", "123456789012345", DUTCH, true},
        ShortCase{"SixteenBytes", "1234567890123,45", DUTCH, false},
        ShortCase{"PointLocale", "1,234.56", ENGLISH, true},
        ShortCase{"Ungrouped", "1234,5", test::UNGROUPED, true},
        ShortCase{"UngroupedPoint", "1.234,5", test::UNGROUPED, false},
        ShortCase{"TwoDecimalMarks", "1,2,5", DUTCH, false},
        ShortCase{"GroupingInFraction", "1,234.5", DUTCH, false},
        ShortCase{"GroupingFirst", ".5", DUTCH, false},
        ShortCase{"GroupingLast", "5.", DUTCH, false},
        ShortCase{"GroupingAfterSign", "-.5", DUTCH, false},
        ShortCase{"TwoGroupings", "1..5", DUTCH, false}, ShortCase{"MarkAlone", ",", DUTCH, false},
        ShortCase{"SignAlone", "-", DUTCH, false}, ShortCase{"SignInside", "1-2", DUTCH, false},
        ShortCase{"Exponent", "1E5", DUTCH, false}, ShortCase{"Letters", "12a", DUTCH, false},
        ShortCase{"Empty", "", DUTCH, false},
        ShortCase{"MultiByteGrouping", "1\u202F234,5", test::FRENCH, false},
        ShortCase{"MultiByteMarks", "1\u066B5", test::ARABIC, false}),
    test::rowName);

// Texts over the bytes numbers are made of: whatever the short reading
// takes, toDouble reads as the same double, and a text of the common shape
// is always taken.
TEST(ShortTextRandomised, AgreesWithToDouble) {
    constexpr std::string_view ALPHABET = "0123456789012345678901234567890123456789.,.,-+ eE";
    std::mt19937 random(20241222);
    std::uniform_int_distribution<std::size_t> length(0, NumberReader::SHORT_TEXT_LENGTH + 1);
    for (const LocaleMarks& marks : {DUTCH, ENGLISH, test::UNGROUPED}) {
        for (int i = 0; i < 50'000; ++i) {
            const std::string text = test::randomText(random, ALPHABET, length(random));
            const std::optional<double> value = shortText(text, marks);
            if (value) {
                const Number<double> expected = toDouble(text, marks);
                ASSERT_TRUE(expected && sameDouble(*value, *expected)) << '[' << text << ']';
            }
        }
    }
}

TEST(ShortTextRandomised, TakesEveryAmountOfTheCommonShape) {
    std::mt19937 random(20241223);
    std::uniform_int_distribution<std::int64_t> cents(-99'999'999'999, 99'999'999'999);
    for (int i = 0; i < 20'000; ++i) {
        const std::int64_t amount = cents(random) >> std::uniform_int_distribution(0, 36)(random);
        std::string whole = std::to_string(amount < 0 ? -amount / 100 : amount / 100);
        for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3) {
            whole.insert(static_cast<std::size_t>(at), 1, '.');
        }
        const std::int64_t fraction = (amount < 0 ? -amount : amount) % 100;
        const std::string text = (amount < 0 ? "-" : "") + whole + (fraction < 10 ? ",0" : ",") +
                                 std::to_string(fraction);
        const std::optional<double> value = shortText(text, DUTCH);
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
// The SSE2 lanes and their plain twins give the same bits on random blocks
// of digits, marks and other bytes, from every first lane on.
TEST(ByteLanes, Sse2AndPortableAgree) {
    std::mt19937 random(20241225);
    std::uniform_int_distribution<int> byte(0, 255);
    std::array<char, 64> block{};
    std::array<char, 16> decimal{};
    std::array<char, 16> grouping{};
    decimal.fill(',');
    grouping.fill('.');
    for (int i = 0; i < 20'000; ++i) {
        for (char& c : block) {
            const int pick = byte(random);
            c = pick < 128   ? static_cast<char>('0' + pick % 10)
                : pick < 160 ? '\r'
                : pick < 192 ? ' '
                             : static_cast<char>(pick);
        }
        ASSERT_EQ(lanes::sse2::equalMask64(block.data(), '\r'),
                  lanes::portable::equalMask64(block.data(), '\r'));
        ASSERT_EQ(lanes::sse2::equalMask64(block.data(), ' '),
                  lanes::portable::equalMask64(block.data(), ' '));
        const auto firstLane = static_cast<unsigned>(i % 17);
        const lanes::ShortNumberLanes fast =
            lanes::sse2::scanShortNumber(block.data(), decimal.data(), grouping.data(), firstLane);
        const lanes::ShortNumberLanes plain = lanes::portable::scanShortNumber(
            block.data(), decimal.data(), grouping.data(), firstLane);
        ASSERT_EQ(fast.digits, plain.digits);
        ASSERT_EQ(fast.decimals, plain.decimals);
        ASSERT_EQ(fast.groupings, plain.groupings);
        ASSERT_EQ(fast.number, plain.number);
    }
}
#endif

} // namespace
} // namespace velmarok
