#include "window/form1/MessageText.h"

#include <array>

namespace velmarok::form1 {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five codes it
// leaves undefined keep their C1 control meaning, as Windows itself maps them.
constexpr std::array<char16_t, 32> WINDOWS_1252_HIGH_CONTROLS{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

constexpr std::string_view REPLACEMENT_MARK = "\uFFFD";

void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence that starts at bytes[0]; otherwise
// 0, and maximalPart the length of its longest start that could still have
// become one, which a single replacement mark stands for.
std::size_t sequenceLength(std::string_view bytes, std::size_t& maximalPart) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    maximalPart = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range of the second byte, which rules out overlong forms,
    // surrogates and what lies beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t at = 1; at < length; ++at) {
        if (at >= bytes.size()) {
            return 0;
        }
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const bool fits = at == 1 ? byte >= low && byte <= high : isContinuationByte(byte);
        if (!fits) {
            return 0;
        }
        maximalPart = at + 1;
    }
    return length;
}

// Ill-formed sequences become replacement marks; a byte order mark is part
// of the message like any other character.
std::string fromUtf8Replacing(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        std::size_t maximalPart = 0;
        if (const std::size_t length = sequenceLength(bytes, maximalPart); length > 0) {
            text += bytes.substr(0, length);
            bytes.remove_prefix(length);
        } else {
            text += REPLACEMENT_MARK;
            bytes.remove_prefix(maximalPart);
        }
    }
    return text;
}

// The first MAX_SHOWN_BYTES, ending before a character that they would cut.
std::string_view shownStart(std::string_view bytes, bool utf8) {
    std::size_t end = MAX_SHOWN_BYTES;
    while (utf8 && end > 0 && isContinuationByte(static_cast<unsigned char>(bytes[end]))) {
        --end;
    }
    return bytes.substr(0, end);
}

} // namespace

std::string fromWindows1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        const bool remapped = code >= 0x80 && code <= 0x9F;
        appendUtf8(utf8, remapped ? WINDOWS_1252_HIGH_CONTROLS[code - 0x80] : char32_t{code});
    }
    return utf8;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t maximalPart = 0;
        const std::size_t length = sequenceLength(bytes, maximalPart);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string shownMessage(std::string_view bytes, EightBitDecoder eightBit) {
    // Whether the message is UTF-8 is decided on all of it, so that its start
    // reads the same as the whole would.
    const bool utf8 = isValidUtf8(bytes);
    const bool cut = bytes.size() > MAX_SHOWN_BYTES;
    const std::string_view shown = cut ? shownStart(bytes, utf8) : bytes;
    std::string text = utf8 ? std::string(shown) : eightBit(shown);
    if (cut) {
        text += ELLIPSIS;
    }
    return text;
}

std::string shownMessage(std::string_view bytes, std::string_view fileName,
                         EightBitDecoder eightBit) {
    const std::size_t at = fileName.empty() ? std::string_view::npos : bytes.rfind(fileName);
    if (at == std::string_view::npos) {
        return shownMessage(bytes, eightBit);
    }
    return shownMessage(bytes.substr(0, at), eightBit) + fromUtf8Replacing(fileName) +
           shownMessage(bytes.substr(at + fileName.size()), eightBit);
}

} // namespace velmarok::form1
