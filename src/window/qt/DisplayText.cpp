#include "window/qt/DisplayText.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <array>

namespace velmarok {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five codes it
// leaves undefined keep their C1 control meaning, as Windows itself maps them.
constexpr std::array<char16_t, 32> WINDOWS_1252_HIGH_CONTROLS{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

QByteArrayView view(std::string_view bytes) {
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

QString fromWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const bool remapped = code >= 0x80 && code <= 0x9F;
        text.append(QChar(remapped ? WINDOWS_1252_HIGH_CONTROLS[code - 0x80] : char16_t{code}));
    }
    return text;
}

// Invalid bytes become replacement marks; a byte order mark is part of the
// message like any other character.
QString fromUtf8(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(view(bytes));
}

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The first MAX_SHOWN_BYTES, ending before a character that they would cut.
std::string_view shownStart(std::string_view bytes, bool utf8) {
    std::size_t end = MAX_SHOWN_BYTES;
    while (utf8 && end > 0 && isContinuationByte(bytes[end])) {
        --end;
    }
    return bytes.substr(0, end);
}

} // namespace

QString displayText(std::string_view bytes) {
    // Whether the message is UTF-8 is decided on all of it, so that its start
    // reads the same as the whole would.
    const bool utf8 = view(bytes).isValidUtf8();
    const bool cut = bytes.size() > MAX_SHOWN_BYTES;
    const std::string_view shown = cut ? shownStart(bytes, utf8) : bytes;
    QString text = utf8 ? fromUtf8(shown) : fromWindows1252(shown);
    if (cut) {
        text.append(QChar(u'\u2026'));
    }
    return text;
}

QString displayText(std::string_view bytes, std::string_view fileName) {
    const std::size_t at = fileName.empty() ? std::string_view::npos : bytes.rfind(fileName);
    if (at == std::string_view::npos) {
        return displayText(bytes);
    }
    return displayText(bytes.substr(0, at)) + fromUtf8(fileName) +
           displayText(bytes.substr(at + fileName.size()));
}

} // namespace velmarok
