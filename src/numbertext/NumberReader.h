#pragma once

// Reads number texts under one pair of marks: what isNumber, toDouble and
// toInt16 do, with everything about the marks decided once, when the reader
// is made. The receipt evaluation makes one per evaluation.

#include "numbertext/NumberText.h"

namespace velmarok {

class NumberReader {
public:
    explicit NumberReader(const LocaleMarks& marks);

    bool isNumber(std::string_view text) const;
    Number<double> toDouble(std::string_view text) const;
    Number<std::int16_t> toInt16(std::string_view text) const;

private:
    LocaleMarks marks_;
};

} // namespace velmarok
