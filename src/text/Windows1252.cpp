#include "text/Windows1252.h"

#include "text/Utf8.h"

#include <array>
#include <cstddef>

namespace velmarok {
namespace {

constexpr unsigned char FIRST_REMAPPED = 0x80;
constexpr std::array<char32_t, 32> REMAPPED{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isRemapped(char32_t code) {
    return code >= FIRST_REMAPPED && code < FIRST_REMAPPED + REMAPPED.size();
}

} // namespace

char32_t windows1252Character(unsigned char byte) {
    return isRemapped(byte) ? REMAPPED[byte - FIRST_REMAPPED] : char32_t{byte};
}

std::optional<char> windows1252Byte(char32_t character) {
    if (character <= 0xFF && !isRemapped(character)) {
        return static_cast<char>(character);
    }
    for (std::size_t at = 0; at < REMAPPED.size(); ++at) {
        if (REMAPPED[at] == character) {
            return static_cast<char>(FIRST_REMAPPED + at);
        }
    }
    return std::nullopt;
}

std::string fromWindows1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (const char byte : text) {
        appendUtf8(utf8, windows1252Character(static_cast<unsigned char>(byte)));
    }
    return utf8;
}

} // namespace velmarok
