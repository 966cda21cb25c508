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

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmarok {

class NumberReader {
public:
    explicit NumberReader(const LocaleMarks& marks);

    bool isNumber(std::string_view text) const;
    Number<double> toDouble(std::string_view text) const;
    Number<std::int16_t> toInt16(std::string_view text) const;

private:
    Number<double> readLongNumber(bool negative, std::string_view whole, std::string_view fraction,
                                  std::string_view exponent) const;

    std::string decimal_;
    // The texts that stand for the grouping mark: the locale's own and the
    // forms people type for it; none when the locale does not group.
    std::array<std::string, 3> groupings_;
    // For each byte, which of those forms begins with it (no two begin with
    // the same byte) and whether the decimal mark does.
    std::array<std::uint8_t, 256> marksStartingWith_{};
};

} // namespace velmarok
