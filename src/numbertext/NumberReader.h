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

#include "numbertext/NumberText.h"
#include "text/ByteLanes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // The common shape of a receipt's amounts, read without a branch on
    // whether it is grouped: an optional sign, whole digits with the grouping
    // mark, if any, before the last three, the decimal mark and two digits,
    // at most SHORT_WHOLE_DIGITS digits in all ("1.234,56", "-4,95"), under
    // one-byte marks. Sets value to what toDouble gives and returns true, or
    // returns false for any other text (toDouble then decides). The text is
    // the length bytes before end, and the 16 bytes before end must be
    // readable. The value is set through a reference, as g++ keeps a
    // std::optional in memory where it keeps these in registers.
    bool readCommonAmount(const char* end, std::size_t length, double& value) const;

    // The same for a whole number of at most SHORT_WHOLE_DIGITS digits with
    // an optional sign, as quantities are; the 8 bytes before end must be
    // readable.
    bool readShortWhole(const char* end, std::size_t length, double& value) const;

    static constexpr std::size_t SHORT_WHOLE_DIGITS = 8;
    // No text read by readCommonAmount or readShortWhole is longer.
    static constexpr std::size_t SHORT_TEXT_LENGTH = 16;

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
    // Whether readCommonAmount reads: the decimal mark is one byte, the
    // grouping mark one byte or none, and neither can be taken for a digit or
    // a sign; the marks, and whether the grouping mark is used.
    bool commonAmounts_ = false;
    char decimalByte_ = 0;
    char groupingByte_ = 0;
    bool grouped_ = false;
    // Which of the 16 bytes that end where a common amount ends are its
    // digits, by its length without the sign and by whether the grouping
    // mark's place holds the grouping byte; NO_LAYOUT, which no reading
    // gives, where no common amount has that layout under these marks.
    static constexpr std::uint32_t NO_LAYOUT = 0x10000;
    std::array<std::array<std::uint32_t, 2>, 17> commonDigits_{};
};

namespace reading {

constexpr std::uint64_t ZEROS = 0x3030303030303030;

// Whether each byte of digits, a byte's value minus '0' (taken as a XOR),
// is a digit's value: 0 to 9, with no bit in its high nibble either before
// or after adding 6. A carry out of a byte comes only from one that fails.
constexpr bool eightDigits(std::uint64_t digits) {
    constexpr std::uint64_t HIGH_NIBBLES = 0xF0F0F0F0F0F0F0F0;
    return ((digits | (digits + 0x0606060606060606)) & HIGH_NIBBLES) == 0;
}

// Eight digits' values, the first at the lowest address, as one number:
// pairs, then fours, then the eight, each step joining neighbours.
constexpr std::uint32_t eightDigitValue(std::uint64_t digits) {
    digits = digits * 10 + (digits >> 8);
    constexpr std::uint64_t PAIRS = 0x000000FF000000FF;
    return static_cast<std::uint32_t>(((digits & PAIRS) * (100 + (1000000ULL << 32)) +
                                       ((digits >> 16) & PAIRS) * (1 + (10000ULL << 32))) >>
                                      32);
}

// The eight bytes before end, the first at the lowest bits.
inline std::uint64_t eightBytesBefore(const char* end) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, end - 8, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) {
        bytes = std::byteswap(bytes);
    }
    return bytes;
}

// The values of the last count (1 to 8) bytes as digits, the bytes before
// them 0.
constexpr std::uint64_t lastDigits(std::uint64_t bytes, std::size_t count) {
    return (bytes ^ ZEROS) & (~std::uint64_t{0} << (64 - 8 * count));
}

} // namespace reading

// The shape is known once the marks' places are: the decimal mark third
// from the end, a grouping mark seventh from the end or none, a sign first
// or none, and digits everywhere else. lanes::commonAmountLanes gives which
// bytes are digits and their value in cents for the one layout or the other,
// chosen without a branch.
inline bool NumberReader::readCommonAmount(const char* end, std::size_t length,
                                           double& value) const {
    if (length - 4 > 16 - 4 || end[-3] != decimalByte_) {
        return false;
    }
    const char lead = end[-static_cast<std::ptrdiff_t>(length)];
    const bool negative = lead == '-';
    const std::size_t unsignedLength = length - static_cast<std::size_t>(negative || lead == '+');
    // 1 or 0, used as an index so that no branch depends on it. The table
    // says what it means for an amount of each length.
    const unsigned grouped = static_cast<unsigned>(end[-7] == groupingByte_);
    const lanes::AmountLanes lanes = lanes::commonAmountLanes(end - 16, 16 - length, grouped);
    if (lanes.digits != commonDigits_[unsignedLength][grouped]) {
        return false;
    }
    const double magnitude = static_cast<double>(lanes.cents) / 100.0;
    value = negative ? -magnitude : magnitude;
    return true;
}

// Eight bytes at once: the bytes before the digits count as 0, all eight are
// checked to be digits and read as one number.
inline bool NumberReader::readShortWhole(const char* end, std::size_t length, double& value) const {
    if (length == 0) {
        return false;
    }
    const char lead = end[-static_cast<std::ptrdiff_t>(length)];
    const bool negative = lead == '-';
    const std::size_t digitCount = length - static_cast<std::size_t>(negative || lead == '+');
    if (digitCount - 1 >= SHORT_WHOLE_DIGITS) {
        return false;
    }
    const std::uint64_t digits = reading::lastDigits(reading::eightBytesBefore(end), digitCount);
    if (!reading::eightDigits(digits)) {
        return false;
    }
    const auto magnitude = static_cast<double>(reading::eightDigitValue(digits));
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace velmarok
