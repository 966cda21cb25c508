#include "text/Utf8.h"

#include <array>

namespace velmarok {

namespace {

constexpr std::string_view REPLACEMENT_MARK = "\uFFFD";

} // namespace

Utf8Sequence firstUtf8Sequence(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {1, 1};
    }
    // The range of the second byte rules out overlong forms, surrogates and
    // code points beyond U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {0, 1};
    }
    for (std::size_t at = 1; at < length; ++at) {
        if (at >= bytes.size()) {
            return {0, at};
        }
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const bool fits = at == 1 ? byte >= low && byte <= high : (byte & 0xC0) == 0x80;
        if (!fits) {
            return {0, at};
        }
    }
    return {length, length};
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = firstUtf8Sequence(bytes).length;
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::optional<char32_t> utf8CodePoint(std::string_view character) {
    const std::size_t length = character.empty() ? 0 : firstUtf8Sequence(character).length;
    if (length == 0 || length != character.size()) {
        return std::nullopt;
    }
    const auto byte = [&](std::size_t at) {
        return char32_t{static_cast<unsigned char>(character[at])};
    };
    // The lead keeps 7, 5, 4 or 3 bits; every further byte 6.
    char32_t point = length == 1 ? byte(0) : byte(0) & (0x7FU >> length);
    for (std::size_t at = 1; at < length; ++at) {
        point = point << 6 | (byte(at) & 0x3F);
    }
    return point;
}

std::size_t putUtf8(char32_t point, char* out) {
    const auto byte = [](char32_t bits) {
        return static_cast<char>(bits);
    };
    if (point < 0x80) {
        out[0] = byte(point);
        return 1;
    }
    if (point < 0x800) {
        out[0] = byte(0xC0 | point >> 6);
        out[1] = byte(0x80 | (point & 0x3F));
        return 2;
    }
    if (point < 0x10000) {
        out[0] = byte(0xE0 | point >> 12);
        out[1] = byte(0x80 | (point >> 6 & 0x3F));
        out[2] = byte(0x80 | (point & 0x3F));
        return 3;
    }
    out[0] = byte(0xF0 | point >> 18);
    out[1] = byte(0x80 | (point >> 12 & 0x3F));
    out[2] = byte(0x80 | (point >> 6 & 0x3F));
    out[3] = byte(0x80 | (point & 0x3F));
    return 4;
}

void appendUtf8(std::string& text, char32_t point) {
    std::array<char, 4> bytes{};
    text.append(bytes.data(), putUtf8(point, bytes.data()));
}

std::string withReplacementMarks(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const Utf8Sequence sequence = firstUtf8Sequence(bytes);
        if (sequence.length > 0) {
            text += bytes.substr(0, sequence.length);
        } else {
            text += REPLACEMENT_MARK;
        }
        bytes.remove_prefix(sequence.maximalPart);
    }
    return text;
}

} // namespace velmarok
