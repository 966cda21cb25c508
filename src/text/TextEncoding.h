#pragma once

// Which encoding a receipt's bytes are in, told from the start of the file.
//
// A byte-order mark names the encoding; a UTF-8 mark may stand before the
// text of another, as when an editor adds one to a file it did not convert.
// Without a mark, UTF-16 and UTF-32 show themselves by their zero bytes: a
// receipt is mostly ASCII, whose characters have zeros in every byte but
// one of each unit. A file is taken for one of them only where most bytes
// in those places are zero and the bytes in the other place mostly are not,
// so a NUL here and there in an 8-bit receipt, which is content, never
// makes one.

#include <cstddef>
#include <string_view>

namespace velmarok {

enum class TextEncoding {
    Bytes, // UTF-8 or an 8-bit code page, as the reader reads every line
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian,
};

struct DetectedEncoding {
    TextEncoding encoding = TextEncoding::Bytes;
    // The bytes of the marks before the text.
    std::size_t markLength = 0;

    bool operator==(const DetectedEncoding&) const = default;
};

// How far into the file the zero bytes are counted.
inline constexpr std::size_t ENCODING_SAMPLE = 1024;

// The fewest units of the sample in which zero bytes tell an encoding; a
// shorter file is read as bytes.
inline constexpr std::size_t FEWEST_TELLING_UNITS = 2;

// The encoding of a file whose first bytes are start (the first read's
// bytes, or the whole file if shorter).
DetectedEncoding detectEncoding(std::string_view start);

} // namespace velmarok
