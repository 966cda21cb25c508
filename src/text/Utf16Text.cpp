#include "text/Utf16Text.h"

#include "text/ByteLanes.h"
#include "text/Utf8.h"

namespace velmarok {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

std::size_t Utf16ToUtf8::unit(char16_t unit, char* out) {
    std::size_t written = 0;
    if (highSurrogate_ != 0) {
        if (isLowSurrogate(unit)) {
            const char32_t point =
                0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (char32_t{unit} - 0xDC00);
            highSurrogate_ = 0;
            return putUtf8(point, out);
        }
        written = putUtf8(REPLACEMENT, out);
        highSurrogate_ = 0;
    }
    if (isHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return written;
    }
    return written + putUtf8(isLowSurrogate(unit) ? REPLACEMENT : char32_t{unit}, out + written);
}

std::size_t Utf16ToUtf8::decode(const char* bytes, std::size_t size, char* out) {
    std::size_t written = 0;
    for (std::size_t at = 0; at < size; ++at) {
        // Units start at at, with nothing left over: a run of ASCII is copied
        // as a whole, up to the unit that is none.
        if (!oddBytePending_ && highSurrogate_ == 0) {
            const std::size_t ascii =
                lanes::asciiUnits(bytes + at, (size - at) / 2, bigEndian_, out + written);
            at += 2 * ascii;
            written += ascii;
            if (at == size) {
                break;
            }
        }
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (!oddBytePending_) {
            oddByte_ = byte;
            oddBytePending_ = true;
            continue;
        }
        oddBytePending_ = false;
        const auto first = static_cast<unsigned>(oddByte_);
        const auto code = static_cast<char16_t>(bigEndian_ ? first << 8 | byte : byte << 8 | first);
        written += unit(code, out + written);
    }
    return written;
}

std::size_t Utf16ToUtf8::finish(char* out) {
    std::size_t written = 0;
    if (highSurrogate_ != 0) {
        written += putUtf8(REPLACEMENT, out);
        highSurrogate_ = 0;
    }
    if (oddBytePending_) {
        written += putUtf8(REPLACEMENT, out + written);
        oddBytePending_ = false;
    }
    return written;
}

} // namespace velmarok
