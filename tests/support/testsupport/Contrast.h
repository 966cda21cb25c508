#pragma once

// The contrast of two colours as accessibility guidelines measure it: each
// colour's relative luminance, from its sRGB channels made linear, and
// (lighter + 0.05) / (darker + 0.05), from 1 : 1 for one colour to 21 : 1
// for black on white.

#include <algorithm>
#include <cmath>

namespace velmarok::test {

// What normal text needs against its background.
inline constexpr double LEGIBLE_CONTRAST = 4.5;

// Each channel from 0 to 1.
struct Rgb {
    double red;
    double green;
    double blue;
};

inline double luminance(const Rgb& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

inline double contrast(const Rgb& a, const Rgb& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace velmarok::test
