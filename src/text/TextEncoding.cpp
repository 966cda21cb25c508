#include "text/TextEncoding.h"

#include <array>

namespace velmarok {

namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view UTF16_LE_MARK = "\xFF\xFE";
constexpr std::string_view UTF16_BE_MARK = "\xFE\xFF";
// Tested before UTF-16's: FF FE 00 00 would also be UTF-16 with a NUL first.
constexpr std::string_view UTF32_LE_MARK{"\xFF\xFE\x00\x00", 4};
constexpr std::string_view UTF32_BE_MARK{"\x00\x00\xFE\xFF", 4};

// Most of the bytes in a place are zero: at least three in four.
bool mostlyZero(std::size_t zeros, std::size_t units) {
    return 4 * zeros >= 3 * units;
}

// Few of them are: at most one in four.
bool rarelyZero(std::size_t zeros, std::size_t units) {
    return 4 * zeros <= units;
}

// The zero bytes of the first whole units of width bytes, counted by their
// place in the unit.
template <std::size_t width> std::array<std::size_t, width> zerosByPlace(std::string_view sample) {
    std::array<std::size_t, width> zeros{};
    const std::size_t whole = sample.size() / width * width;
    for (std::size_t at = 0; at < whole; ++at) {
        zeros[at % width] += sample[at] == '\0' ? 1 : 0;
    }
    return zeros;
}

DetectedEncoding unmarkedEncoding(std::string_view start) {
    const std::string_view sample = start.substr(0, ENCODING_SAMPLE);
    if (const std::size_t units = sample.size() / 4; units >= FEWEST_TELLING_UNITS) {
        const auto zeros = zerosByPlace<4>(sample);
        // Only characters beyond the first plane have a third byte that is not zero.
        if (mostlyZero(zeros[2], units) && mostlyZero(zeros[3], units) &&
            rarelyZero(zeros[0], units)) {
            return {TextEncoding::Utf32LittleEndian, 0};
        }
        if (mostlyZero(zeros[0], units) && mostlyZero(zeros[1], units) &&
            rarelyZero(zeros[3], units)) {
            return {TextEncoding::Utf32BigEndian, 0};
        }
    }
    if (const std::size_t units = sample.size() / 2; units >= FEWEST_TELLING_UNITS) {
        const auto zeros = zerosByPlace<2>(sample);
        if (mostlyZero(zeros[1], units) && rarelyZero(zeros[0], units)) {
            return {TextEncoding::Utf16LittleEndian, 0};
        }
        if (mostlyZero(zeros[0], units) && rarelyZero(zeros[1], units)) {
            return {TextEncoding::Utf16BigEndian, 0};
        }
    }
    return {};
}

// The encoding after any UTF-8 mark.
DetectedEncoding encodingAfterUtf8Mark(std::string_view start) {
    if (start.starts_with(UTF32_LE_MARK)) {
        return {TextEncoding::Utf32LittleEndian, UTF32_LE_MARK.size()};
    }
    if (start.starts_with(UTF32_BE_MARK)) {
        return {TextEncoding::Utf32BigEndian, UTF32_BE_MARK.size()};
    }
    if (start.starts_with(UTF16_LE_MARK)) {
        return {TextEncoding::Utf16LittleEndian, UTF16_LE_MARK.size()};
    }
    if (start.starts_with(UTF16_BE_MARK)) {
        return {TextEncoding::Utf16BigEndian, UTF16_BE_MARK.size()};
    }
    return unmarkedEncoding(start);
}

} // namespace

DetectedEncoding detectEncoding(std::string_view start) {
    if (!start.starts_with(UTF8_MARK)) {
        return encodingAfterUtf8Mark(start);
    }
    DetectedEncoding detected = encodingAfterUtf8Mark(start.substr(UTF8_MARK.size()));
    detected.markLength += UTF8_MARK.size();
    return detected;
}

} // namespace velmarok
