// Holds NumberText against the reference readings. The first byte picks the
// locale marks; the rest is read as a number text, by the free functions and
// by a NumberReader, and its bytes also make doubles: raw 8-byte patterns,
// and the double nearest to a decimal of at most 15 significant digits.

#include "FuzzSupport.h"
#include "ReferenceNumber.h"
#include "numbertext/NumberReader.h"
#include "numbertext/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace velmarok;
using namespace velmarok::fuzz;

std::string underMarks(std::string_view text, const LocaleMarks& marks) {
    return printable(text) + " under decimal " + printable(marks.decimal) + " and grouping " +
           printable(marks.grouping);
}

std::string outcome(const Number<double>& number) {
    if (number) {
        return roundTripText(*number);
    }
    return number.error() == NumberError::Overflow ? "Overflow" : "NotANumber";
}

bool sameOutcome(const Number<double>& a, const Number<double>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return a ? *a == *b : a.error() == b.error();
}

void checkWholeNumber(std::string_view text, const LocaleMarks& marks,
                      const Number<double>& number) {
    const Number<std::int16_t> whole = toInt16(text, marks);
    const auto context = [&] {
        return underMarks(text, marks) + " read as " + outcome(number);
    };
    if (!number) {
        require(!whole && whole.error() == number.error(), "toInt16 fails as toDouble does",
                context);
        return;
    }
    // The default rounding mode goes to the nearest, halves to even.
    const double rounded = std::nearbyint(*number);
    require(roundToWhole(*number) == rounded, "roundToWhole rounds to nearest, halves to even",
            context);
    if (rounded >= -32768 && rounded <= 32767) {
        require(whole && *whole == rounded, "toInt16 gives the rounded number", context);
    } else {
        require(!whole && whole.error() == NumberError::Overflow,
                "toInt16 fails with Overflow outside -32768..32767", context);
    }
}

// A text that formatNumber wrote must read back as the reference reads it;
// checking the reading here rather than in checkReading ends the recursion.
void checkWritten(double value, const std::string& text, const LocaleMarks& marks) {
    const auto context = [&] {
        return roundTripText(value) + " written " + underMarks(text, marks);
    };
    const Number<double> back = toDouble(text, marks);
    require(isNumber(text, marks) && back.has_value(), "formatNumber writes a number", context);
    require(sameOutcome(back, referenceToDouble(text, marks)),
            "toDouble reads a written text as the reference does", context);
}

void checkFormat(double value, const LocaleMarks& marks) {
    const std::string text = formatNumber(value, marks);
    checkWritten(value, text, marks);
    const auto expected = referenceFormats(value, marks);
    require(std::ranges::find(expected, text) != expected.end(),
            "formatNumber writes 15 significant digits in the agreed form", [&] {
                std::string choices;
                for (const auto& candidate : expected) {
                    choices += " " + printable(candidate);
                }
                return roundTripText(value) + " written " + printable(text) + ", expected" +
                       choices;
            });
}

void checkRoundTo2(double value, const LocaleMarks& marks) {
    const double rounded = roundTo2(value);
    const auto context = [&] {
        return roundTripText(value) + " rounded to " + roundTripText(rounded) + " written " +
               printable(formatNumber(rounded, marks));
    };
    require(rounded == referenceRoundTo2(value),
            "roundTo2 gives the nearest hundredth by the exact value, halves to even",
            [&] { return context() + ", expected " + roundTripText(referenceRoundTo2(value)); });
    if (std::fabs(rounded) >= 1e13) {
        return;
    }
    const std::string text = formatNumber(rounded, marks);
    require(toDouble(text, marks) == rounded, "a roundTo2 result reads back as itself", context);
    const auto decimal = text.find(marks.decimal);
    require(decimal == std::string::npos || text.size() - decimal - marks.decimal.size() <= 2,
            "a roundTo2 result is written with at most two decimals", context);
}

void checkDouble(double value, const LocaleMarks& marks) {
    if (!std::isfinite(value)) {
        return;
    }
    checkFormat(value, marks);
    checkRoundTo2(value, marks);
}

void checkReading(std::string_view text, const LocaleMarks& marks) {
    const Number<double> number = toDouble(text, marks);
    const auto context = [&] {
        return underMarks(text, marks) + " read as " + outcome(number);
    };
    require(isNumber(text, marks) == number.has_value(), "isNumber agrees with toDouble", context);
    const Number<double> expected = referenceToDouble(text, marks);
    require(sameOutcome(number, expected), "toDouble reads the text as the reference does",
            [&] { return context() + ", expected " + outcome(expected); });
    require(!number || std::isfinite(*number), "toDouble gives a finite double", context);
    checkWholeNumber(text, marks, number);
    if (number) {
        checkDouble(*number, marks);
    }
}

// A reader made once reads as the free functions do, also a text that ends
// inside a longer one, as a token of a receipt line does: it must not look
// past the token's end.
void checkReader(std::string_view text, const LocaleMarks& marks) {
    const NumberReader reader(marks);
    for (const std::size_t length : {text.size(), text.size() / 2}) {
        const std::string_view token = text.substr(0, length);
        const std::string alone(token);
        const Number<double> number = reader.toDouble(token);
        const auto context = [&] {
            return underMarks(alone, marks) + " read by a NumberReader as " + outcome(number);
        };
        require(sameOutcome(number, referenceToDouble(alone, marks)),
                "NumberReader reads a token as the reference does", context);
        require(reader.isNumber(token) == number.has_value(),
                "NumberReader's isNumber agrees with its toDouble", context);
        require(reader.toInt16(token) == toInt16(alone, marks),
                "NumberReader's toInt16 agrees with toInt16", context);
    }
}

// The double nearest to d.dddddddddddddd E x, with up to 15 digits taken from
// the bytes, must survive formatNumber and toDouble unchanged.
void checkShortDecimal(std::string_view bytes, const LocaleMarks& marks) {
    if (bytes.size() < 3) {
        return;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    const int exponent = (first | (second & 0x7F) << 8) % 650 - 325;
    std::string decimal = second & 0x80 ? "-" : "";
    const auto digits = bytes.substr(2, 15);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        decimal += static_cast<char>('0' + static_cast<unsigned char>(digits[i]) % 10);
        if (i == 0) {
            decimal += '.';
        }
    }
    decimal += "e" + std::to_string(exponent);
    double value = 0;
    const auto read = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (read.ec != std::errc{}) {
        return;
    }
    const std::string text = formatNumber(value, marks);
    require(toDouble(text, marks) == value,
            "a double nearest to 15 digits reads back from formatNumber as itself", [&] {
                return decimal + " is " + roundTripText(value) + ", written " + printable(text);
            });
}

void checkRawDoubles(std::string_view bytes, const LocaleMarks& marks) {
    for (std::size_t at = 0; at + sizeof(double) <= bytes.size() && at < 4 * sizeof(double);
         at += sizeof(double)) {
        double value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        checkDouble(value, marks);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<MarkedInput> input = splitInput(data, size);
    if (!input) {
        return 0;
    }
    const auto& [marks, text] = *input;
    checkReading(text, marks);
    checkReader(text, marks);
    checkShortDecimal(text, marks);
    checkRawDoubles(text, marks);
    return 0;
}
