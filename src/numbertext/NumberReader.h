#pragma once

// Reads number texts under one pair of marks: what isNumber, toDouble and
// toInt16 do, with everything about the marks decided once, when the reader
// is made. The receipt evaluation makes one per evaluation and hands it
// tokens whose ends it already knows; the free functions make one per call.
//
// A number text is blanks, an optional sign, whole digits with a grouping
// mark between two of them, an optional decimal mark with fraction digits
// (one side may lack digits), an optional exponent ("1,5E+20") and blanks.
// Where the locale groups with a no-break space, a plain blank and either
// no-break space count as the mark; where it groups with a right single
// quotation mark, so does the apostrophe people type for it.

#include "numbertext/ByteLanes.h"
#include "numbertext/NumberText.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace velmarok {

namespace reading {
inline constexpr std::array<double, 16> EXACT_POWERS_OF_TEN = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
} // namespace reading

// Whether a reader also takes each mark in its one-byte Windows-1252 form,
// as a receipt saved in that code page holds it (a no-break space as byte
// A0, a right single quotation mark as byte 92).
enum class CodePageForms { None, Windows1252 };

class NumberReader {
public:
    explicit NumberReader(const LocaleMarks& marks,
                          CodePageForms codePageForms = CodePageForms::None);

    bool isNumber(std::string_view text) const;
    Number<double> toDouble(std::string_view text) const;
    Number<std::int16_t> toInt16(std::string_view text) const;

    // The common shape of a receipt's numbers, read without a branch on where
    // its marks stand: an optional sign, digits with grouping marks between
    // them, an optional decimal mark with digits, at most SHORT_TEXT_LENGTH
    // bytes, under single-byte marks. Gives what toDouble gives, or nothing
    // for any other text (toDouble then decides). The text is the length
    // bytes before end, and the 16 bytes before end must be readable.
    std::optional<double> readShortText(const char* end, std::size_t length) const;

    // The same for a whole number of at most SHORT_WHOLE_DIGITS digits with
    // an optional sign, as quantities are; the 8 bytes before end must be
    // readable.
    std::optional<double> readShortWhole(const char* end, std::size_t length) const;

    static constexpr std::size_t SHORT_TEXT_LENGTH = 15;
    static constexpr std::size_t SHORT_WHOLE_DIGITS = 8;

private:
    Number<double> readLongNumber(bool negative, std::string_view whole, std::string_view fraction,
                                  std::string_view exponent) const;

    std::string decimal_;
    // The texts that stand for the grouping mark: the locale's own, the
    // forms people type for it and their Windows-1252 bytes; none when the
    // locale does not group.
    std::array<std::string, 5> groupings_;
    // For each byte, which of those forms begins with it (no two begin with
    // the same byte) and whether the decimal mark does.
    std::array<std::uint8_t, 256> marksStartingWith_{};
    // Whether readShortText reads: the decimal mark is one byte, the grouping
    // mark one byte or none, and neither can be taken for a digit or a sign.
    bool shortTexts_ = false;
    // The marks in every byte, as readShortText compares them, and whether
    // the grouping mark is one (all 16 bits) or not.
    alignas(16) std::array<char, 16> decimalLanes_{};
    alignas(16) std::array<char, 16> groupingLanes_{};
    unsigned groupingUsed_ = 0;
};

// The shape is checked on the masks of the text's bytes, a bit per byte:
// every byte is a digit or a mark (a sign only first), one decimal mark at
// most with only digits after it, and a digit on each side of every grouping
// mark. The digits, at most 15, are then a whole number below 2^53 and the
// value is one exact division away, as in toDouble.
inline std::optional<double> NumberReader::readShortText(const char* end,
                                                         std::size_t length) const {
    if (!shortTexts_ || length == 0 || length > SHORT_TEXT_LENGTH) {
        return std::nullopt;
    }
    const auto firstLane = static_cast<unsigned>(16 - length);
    const lanes::ShortNumberLanes lanes =
        lanes::scanShortNumber(end - 16, decimalLanes_.data(), groupingLanes_.data(), firstLane);
    const unsigned text = 0xFFFFU << firstLane & 0xFFFFU;
    const char lead = end[-static_cast<std::ptrdiff_t>(length)];
    const bool negative = lead == '-';
    const unsigned sign = negative || lead == '+' ? 1U << firstLane : 0U;
    const unsigned body = text & ~sign;
    const unsigned digits = lanes.digits & body;
    const unsigned decimals = lanes.decimals & body;
    const unsigned groupings = lanes.groupings & body & groupingUsed_;
    const bool common = ((digits | decimals | groupings) == body) & (digits != 0) &
                        ((decimals & (decimals - 1)) == 0) & ((groupings & (0U - decimals)) == 0) &
                        ((((groupings >> 1) | (groupings << 1)) & ~digits) == 0);
    if (!common) {
        return std::nullopt;
    }
    const int fractionDigits = decimals == 0 ? 0 : 15 - std::countr_zero(decimals);
    const double value = static_cast<double>(static_cast<std::int64_t>(lanes.number)) /
                         reading::EXACT_POWERS_OF_TEN[static_cast<std::size_t>(fractionDigits)];
    return negative ? -value : value;
}

// Eight bytes at once: the bytes before the digits become '0', all eight are
// checked to be digits and read as one number (lowest address first).
inline std::optional<double> NumberReader::readShortWhole(const char* end,
                                                          std::size_t length) const {
    if (length == 0) {
        return std::nullopt;
    }
    const char lead = end[-static_cast<std::ptrdiff_t>(length)];
    const bool negative = lead == '-';
    const std::size_t digitCount = length - (negative || lead == '+' ? 1 : 0);
    if (digitCount == 0 || digitCount > SHORT_WHOLE_DIGITS) {
        return std::nullopt;
    }
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, end - 8, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) {
        bytes = std::byteswap(bytes);
    }
    constexpr std::uint64_t ZEROS = 0x3030303030303030;
    const std::uint64_t digitBytes = ~std::uint64_t{0} << (8 * (8 - digitCount));
    bytes = (bytes & digitBytes) | (ZEROS & ~digitBytes);
    constexpr std::uint64_t HIGH_NIBBLES = 0xF0F0F0F0F0F0F0F0;
    if (((bytes & HIGH_NIBBLES) | (((bytes + 0x0606060606060606) & HIGH_NIBBLES) >> 4)) !=
        0x3333333333333333) {
        return std::nullopt;
    }
    // Pairs, then fours, then the eight: each step joins neighbours.
    bytes -= ZEROS;
    bytes = bytes * 10 + (bytes >> 8);
    constexpr std::uint64_t PAIRS = 0x000000FF000000FF;
    bytes = ((bytes & PAIRS) * (100 + (1000000ULL << 32)) +
             ((bytes >> 16) & PAIRS) * (1 + (10000ULL << 32))) >>
            32;
    const auto value = static_cast<double>(static_cast<std::uint32_t>(bytes));
    return negative ? -value : value;
}

} // namespace velmarok
