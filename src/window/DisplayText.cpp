#include "window/DisplayText.h"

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

} // namespace

QString displayText(std::string_view bytes) {
    // A byte order mark is part of the message like any other character.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

} // namespace velmarok
