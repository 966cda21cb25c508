#include "window/form1/MessageText.h"

#include "receipt/Utf8.h"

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
    std::array<char, 4> bytes{};
    text.append(bytes.data(), putUtf8(code, bytes.data()));
}

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Ill-formed sequences become replacement marks; a byte order mark is part
// of the message like any other character.
std::string fromUtf8Replacing(std::string_view bytes) {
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

// The first limit bytes, ending before a character that they would cut.
std::string_view shownStart(std::string_view bytes, bool utf8, std::size_t limit) {
    if (bytes.size() <= limit) {
        return bytes;
    }
    std::size_t end = limit;
    while (utf8 && end > 0 && isContinuationByte(static_cast<unsigned char>(bytes[end]))) {
        --end;
    }
    return bytes.substr(0, end);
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
        return fromUtf8Replacing(shownStart(part.bytes, true, limit));
    }
    return {};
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

// A text whose parts are not told is read as a receipt's text is.
std::string shownMessage(std::string_view bytes, EightBitDecoder eightBit) {
    return shownMessage(Message(quotedReceipt(bytes)), eightBit);
}

// Each part is shown by its kind; a message longer than MAX_SHOWN_BYTES is
// cut in the part where its first MAX_SHOWN_BYTES end, as that part alone
// would be cut there.
std::string shownMessage(const Message& message, EightBitDecoder eightBit) {
    std::string text;
    std::size_t left = MAX_SHOWN_BYTES;
    for (const MessagePart& part : message.parts()) {
        text += shownPart(part, left, eightBit);
        if (part.bytes.size() > left) {
            text += ELLIPSIS;
            break;
        }
        left -= part.bytes.size();
    }
    return text;
}

} // namespace velmarok::form1
