#include "numbertext/NumberReader.h"

namespace velmarok {

NumberReader::NumberReader(const LocaleMarks& marks) : marks_(marks) {}

bool NumberReader::isNumber(std::string_view text) const {
    return velmarok::isNumber(text, marks_);
}

Number<double> NumberReader::toDouble(std::string_view text) const {
    return velmarok::toDouble(text, marks_);
}

Number<std::int16_t> NumberReader::toInt16(std::string_view text) const {
    return velmarok::toInt16(text, marks_);
}

} // namespace velmarok
