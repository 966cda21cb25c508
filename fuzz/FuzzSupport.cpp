#include "FuzzSupport.h"

#include "testsupport/Marks.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace velmarok::fuzz {

LocaleMarks marksFor(std::uint8_t selector) {
    if (selector == ',') {
        return test::DUTCH;
    }
    if (selector == '.') {
        return test::ENGLISH;
    }
    const std::array<LocaleMarks, 8> pairs = {{
        test::DUTCH,
        test::ENGLISH,
        test::NO_BREAK_SPACE_GROUPED,
        test::FRENCH,
        test::SWISS,
        test::UNGROUPED,
        test::POINT_UNGROUPED,
        test::ARABIC,
    }};
    return pairs[selector % pairs.size()];
}

std::optional<MarkedInput> splitInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return std::nullopt;
    }
    return MarkedInput{marksFor(data[0]),
                       std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

void fail(std::string_view property, const std::string& detail) {
    std::fprintf(stderr, "\n*** property broken: %.*s\n*** %s\n", static_cast<int>(property.size()),
                 property.data(), detail.c_str());
    std::abort();
}

std::string printable(std::string_view text) {
    constexpr std::size_t MOST_SHOWN = 1000;
    std::string shown;
    for (const char c : text.substr(0, MOST_SHOWN)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            std::array<char, 5> escape{};
            std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
            shown += escape.data();
        }
    }
    if (text.size() > MOST_SHOWN) {
        return '"' + shown + "\"... (" + std::to_string(text.size()) + " bytes)";
    }
    return '"' + shown + '"';
}

std::string roundTripText(double value) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

} // namespace velmarok::fuzz
