#include "window/form1/MessageText.h"

#include "text/TextCut.h"
#include "text/Utf8.h"

#include <algorithm>

namespace velmarok::form1 {
namespace {

// A control character (below U+0020) other than a tab or a line break: a
// box would stop at a NUL or draw the others as nothing.
bool isHiddenControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

constexpr char32_t CONTROL_PICTURES = 0x2400;

// The text with each hidden control as its picture, U+2400 and on ("␀"
// for a NUL), which every box shows as a sign of its own.
std::string withVisibleControls(std::string text) {
    if (std::ranges::none_of(text, isHiddenControl)) {
        return text;
    }
    std::string shown;
    shown.reserve(text.size() + 2 * text.size() / 8);
    for (const char c : text) {
        if (isHiddenControl(c)) {
            appendUtf8(shown, CONTROL_PICTURES + static_cast<unsigned char>(c));
        } else {
            shown += c;
        }
    }
    return shown;
}

// The first limit bytes. Only UTF-8 has characters of more than one byte to
// keep whole.
std::string_view shownStart(std::string_view bytes, bool utf8, std::size_t limit) {
    if (bytes.size() <= limit) {
        return bytes;
    }
    const std::string_view start = bytes.substr(0, limit);
    return utf8 ? withoutBrokenCharacter(start) : start;
}

// The start of a part that fits in limit bytes, as UTF-8.
std::string shownPart(const MessagePart& part, std::size_t limit, EightBitDecoder eightBit) {
    switch (part.kind) {
    case MessagePartKind::Wording:
        return std::string(shownStart(part.bytes, true, limit));
    case MessagePartKind::ReceiptText: {
        // Whether a receipt's text is UTF-8 is decided on all of it, so that
        // its start reads the same as the whole would.
        const bool utf8 = isValidUtf8(part.bytes);
        const std::string_view shown = shownStart(part.bytes, utf8, limit);
        return utf8 ? std::string(shown) : eightBit(shown);
    }
    case MessagePartKind::FileName:
        return withReplacementMarks(shownStart(part.bytes, true, limit));
    }
    return {};
}

} // namespace

// Each part is shown by its kind; a message longer than MAX_SHOWN_BYTES is
// cut in the part where its first MAX_SHOWN_BYTES end, as that part alone
// would be cut there.
std::string shownMessage(const Message& message, EightBitDecoder eightBit) {
    std::string text;
    std::size_t left = MAX_SHOWN_BYTES;
    for (const MessagePart& part : message.parts()) {
        text += withVisibleControls(shownPart(part, left, eightBit));
        if (part.bytes.size() > left) {
            text += ELLIPSIS;
            break;
        }
        left -= part.bytes.size();
    }
    return text;
}

// A text whose parts are not told is read as a receipt's text is.
std::string shownMessage(std::string_view bytes, EightBitDecoder eightBit) {
    return shownMessage(Message(quotedReceipt(bytes)), eightBit);
}

} // namespace velmarok::form1
