#include "text/TextCut.h"

#include "text/Utf8.h"

#include <cstddef>

namespace velmarok {

std::string_view withoutBrokenCharacter(std::string_view text) {
    const auto isContinuation = [](char byte) {
        return (byte & 0xC0) == 0x80;
    };
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 3 && isContinuation(text[lead - 1])) {
        --lead;
    }
    if (lead == 0) {
        return text;
    }
    const auto leadByte = static_cast<unsigned char>(text[lead - 1]);
    const std::size_t sequenceLength = leadByte >= 0xF0 ? 4 : leadByte >= 0xE0 ? 3 : 2;
    const bool broken = leadByte >= 0xC0 && text.size() - (lead - 1) < sequenceLength;
    return broken ? text.substr(0, lead - 1) : text;
}

std::string closedCut(std::string_view text) {
    std::string shown(withoutBrokenCharacter(text));
    shown += isValidUtf8(shown) ? ELLIPSIS : WINDOWS_1252_ELLIPSIS;
    return shown;
}

} // namespace velmarok
