#include "numbertext/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace velmarok {

double roundToWhole(double value) {
    // From 2^52 on every double is whole.
    constexpr double FIRST_WHOLE_ONLY = 4503599627370496.0;
    if (!(std::fabs(value) < FIRST_WHOLE_ONLY)) {
        return value;
    }
    const auto truncated = static_cast<std::int64_t>(value);
    // Most values are whole already; this also keeps the sign of a zero.
    if (static_cast<double>(truncated) == value) {
        return value;
    }
    const double rest = std::fabs(value - static_cast<double>(truncated)); // exact
    const std::int64_t away = value < 0 ? -1 : 1;
    if (rest > 0.5 || (rest == 0.5 && truncated % 2 != 0)) {
        return static_cast<double>(truncated + away);
    }
    return truncated == 0 ? std::copysign(0.0, value) : static_cast<double>(truncated);
}

double roundTo2(double value) {
    if (value == 0 || !std::isfinite(value)) {
        return value;
    }
    // value = mantissa * 2^exponent exactly, with a 53-bit mantissa; a
    // value whose exponent is not negative is whole and stays as it is.
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - binaryExponent;
    if (shift <= 0) {
        return value;
    }

    // hundredths = mantissa * 100 / 2^shift, rounded by its exact remainder.
    // mantissa * 100 stays below 2^60; from a shift of 62 on the value is
    // below a quarter of a hundredth and rounds to 0.
    std::uint64_t hundredths = 0;
    if (shift < 62) {
        const std::uint64_t scaled = mantissa * 100;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        hundredths = scaled >> shift;
        if (remainder > half || (remainder == half && (hundredths & 1) != 0)) {
            ++hundredths;
        }
    }
    if (hundredths == 0) {
        return 0.0;
    }

    // The nearest double to hundredths / 100, through its decimal text.
    std::array<char, 32> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), hundredths).ptr;
    std::string decimal(buffer.data(), end);
    if (decimal.size() < 3) {
        decimal.insert(0, 3 - decimal.size(), '0');
    }
    decimal.insert(decimal.size() - 2, 1, '.');
    double rounded = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), rounded);
    return std::copysign(rounded, value);
}

} // namespace velmarok
