#include "receipt/ShownToken.h"

namespace velmarok {

namespace {

constexpr std::string_view ELLIPSIS_UTF8 = "\u2026";
constexpr std::string_view ELLIPSIS_WINDOWS_1252 = "\x85";

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and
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
            return false;
        }
        if (text.size() - at < length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (second < low || second > high) {
            return false;
        }
        for (std::size_t next = at + 2; next < at + length; ++next) {
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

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
    text += isUtf8(text) ? ELLIPSIS_UTF8 : ELLIPSIS_WINDOWS_1252;
    return text;
}

} // namespace velmarok
