#include "window/form1/MessageText.h"

#include "text/TextCut.h"
#include "text/Utf8.h"

namespace velmarok::form1 {

std::string shownMessage(std::string_view bytes, EightBitDecoder eightBit) {
    // Whether the message is UTF-8 is decided on all of it, so that its start
    // reads the same as the whole would.
    const bool utf8 = isValidUtf8(bytes);
    const bool cut = bytes.size() > MAX_SHOWN_BYTES;
    // Only UTF-8 has characters of more than one byte to keep whole.
    std::string_view shown = cut ? bytes.substr(0, MAX_SHOWN_BYTES) : bytes;
    if (cut && utf8) {
        shown = withoutBrokenCharacter(shown);
    }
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
    return shownMessage(bytes.substr(0, at), eightBit) + withReplacementMarks(fileName) +
           shownMessage(bytes.substr(at + fileName.size()), eightBit);
}

} // namespace velmarok::form1
