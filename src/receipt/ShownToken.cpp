#include "receipt/ShownToken.h"

#include "receipt/Utf8.h"

namespace velmarok {

namespace {

constexpr std::string_view ELLIPSIS_UTF8 = "\u2026";
constexpr std::string_view ELLIPSIS_WINDOWS_1252 = "\x85";

// The start of a cut text without a UTF-8 character broken off at its end.
// A text in another encoding loses at most three bytes.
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

} // namespace

std::string shownInMessage(const KeptToken& token) {
    if (!token.cut) {
        return std::string(token.text);
    }
    std::string text(withoutBrokenCharacter(token.text));
    text += isValidUtf8(text) ? ELLIPSIS_UTF8 : ELLIPSIS_WINDOWS_1252;
    return text;
}

} // namespace velmarok
