#pragma once

// How the reader cuts a file into lines, for readLines and for evaluate,
// which each instantiate it with their own handler of lines: no call through
// a pointer per line.
//
// The file is read chunk by chunk into one buffer, with LINE_PADDING bytes
// on either side of every chunk, so that a line that lies inside a chunk is
// handed over where it lies and its handler may look at whole blocks of bytes
// around it. A line that spans chunks arrives in parts.

#include "receipt/ReadingProgress.h"
#include "receipt/ReceiptFile.h"
#include "receipt/ReceiptReader.h"
#include "text/ByteLanes.h"
#include "text/TextEncoding.h"
#include "text/Utf16Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmarok {

namespace cutting {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr std::size_t BLOCK = 64;

// A chunk starts on a page, which read() fills faster than other places,
// with a page before it and the padding after it.
constexpr std::size_t PAGE = 4096;
struct alignas(PAGE) ReadBuffer {
    std::array<char, PAGE + READ_BUFFER_SIZE + LINE_PADDING> bytes;

    char* chunk() { return bytes.data() + PAGE; }
};

// Lines must have line(const char* begin, const char* end), with the padding
// around it, linePart(std::string_view) and lineEnd(), as LineParts has.
template <typename Lines> class LineCutter {
public:
    explicit LineCutter(Lines& lines) : lines_(lines) {}

    // Line ends are found a block of 64 bytes at a time: the block's CRs as
    // a mask, walked bit by bit. The byte after the chunk is set to 0, so
    // that looking for an LF after a CR needs no test of the chunk's end.
    void feed(char* chunk, std::size_t size) {
        char* const end = chunk + size;
        *end = 0;
        const char* lineStart = afterCr_ && chunk[0] == LF ? chunk + 1 : chunk;
        for (const char* block = chunk; block < end; block += BLOCK) {
            std::uint64_t crs = lanes::equalMask<64>(block, CR);
            if (const auto left = static_cast<std::size_t>(end - block); left < BLOCK) {
                crs &= (std::uint64_t{1} << left) - 1;
            }
            for (; crs != 0; crs &= crs - 1) {
                const char* const cr = block + std::countr_zero(crs);
                ++lineEnds_;
                if (inLine_) [[unlikely]] {
                    finishPartedLine({lineStart, cr});
                } else if (cr > lineStart) {
                    lines_.line(lineStart, cr);
                }
                lineStart = cr + 1 + (cr[1] == LF ? 1 : 0);
            }
        }
        afterCr_ = end[-1] == CR;
        if (lineStart < end) {
            lines_.linePart({lineStart, end});
            inLine_ = true;
        }
    }

    std::uint64_t lineEnds() const { return lineEnds_; }

private:
    [[gnu::noinline]] void finishPartedLine(std::string_view rest) {
        if (!rest.empty()) {
            lines_.linePart(rest);
        }
        lines_.lineEnd();
        inLine_ = false;
    }

    Lines& lines_;
    bool inLine_ = false;
    bool afterCr_ = false;
    std::uint64_t lineEnds_ = 0;
};

} // namespace cutting

// How a reading ended, and the count of CRs read until then (each ends a
// line, empty ones too).
enum class ReadingEnd { EndOfFile, Failed, Utf32, Stopped };

struct Reading {
    ReadingEnd end = ReadingEnd::EndOfFile;
    std::uint64_t lineEnds = 0;
};

namespace cutting {

// Counts the bytes read and asks the caller's progress, if there is one,
// whether to read on.
class ProgressOfReading {
public:
    ProgressOfReading(ReadingProgress* progress, const ReceiptFile& file)
        : progress_(progress),
          size_(progress != nullptr ? file.size() : std::optional<std::uint64_t>{}) {}

    bool goOn(std::size_t read, std::uint64_t lineEnds) {
        bytesRead_ += read;
        return progress_ == nullptr || progress_->goOn({bytesRead_, size_, lineEnds});
    }

private:
    ReadingProgress* progress_;
    std::optional<std::uint64_t> size_;
    std::uint64_t bytesRead_ = 0;
};

} // namespace cutting

// The UTF-16 text after its byte-order marks, if any: first what the first
// read brought, then read on in pieces small enough that their UTF-8 fits the
// chunk.
template <typename Cutter>
Reading readUtf16Parts(ReceiptFile& file, const std::string& firstRead, bool bigEndian, char* chunk,
                       Cutter& cutter, cutting::ProgressOfReading& progress) {
    constexpr std::size_t PIECE =
        (READ_BUFFER_SIZE - Utf16ToUtf8::LARGEST_CARRY) / Utf16ToUtf8::GROWTH;
    static_assert(PIECE * Utf16ToUtf8::GROWTH + Utf16ToUtf8::LARGEST_CARRY <= READ_BUFFER_SIZE);
    Utf16ToUtf8 decoder(bigEndian);
    const auto feed = [&](const char* bytes, std::size_t count) {
        for (std::size_t at = 0; at < count; at += PIECE) {
            const std::size_t size = decoder.decode(bytes + at, std::min(count - at, PIECE), chunk);
            if (size > 0) {
                cutter.feed(chunk, size);
            }
        }
    };
    // The caller copied the first read: decoding writes into the chunk that
    // held it.
    feed(firstRead.c_str(), firstRead.size());
    if (!progress.goOn(firstRead.size(), cutter.lineEnds())) {
        return {ReadingEnd::Stopped, cutter.lineEnds()};
    }
    std::string piece(PIECE, '\0');
    for (;;) {
        const std::optional<std::size_t> count = file.read(piece.data(), PIECE);
        if (!count) {
            return {ReadingEnd::Failed, cutter.lineEnds()};
        }
        if (*count == 0) {
            break;
        }
        feed(piece.c_str(), *count);
        if (!progress.goOn(*count, cutter.lineEnds())) {
            return {ReadingEnd::Stopped, cutter.lineEnds()};
        }
    }
    if (const std::size_t size = decoder.finish(chunk); size > 0) {
        cutter.feed(chunk, size);
    }
    return {ReadingEnd::EndOfFile, cutter.lineEnds()};
}

// Reads the file at path as readLines does, in memory that does not grow
// with a line, asking progress (when given) after every read buffer whether
// to read on. A file that cannot be opened or read to its end is Failed.
//
// The text starts after its byte-order marks (text/TextEncoding.h). A file
// in UTF-16 (little or big endian, with a mark or without) is read as the
// same text in UTF-8, turned a piece at a time into the buffer; a file in
// UTF-32 is not read.
template <typename Lines>
Reading readLineParts(const std::string& path, Lines& lines, ReadingProgress* progress) {
    std::optional<ReceiptFile> file = ReceiptFile::open(path);
    if (!file) {
        return {ReadingEnd::Failed, 0};
    }
    cutting::ProgressOfReading progressOfReading(progress, *file);
    // Made with its bytes zeroed, so that the padding is never undefined.
    const auto buffer = std::make_unique<cutting::ReadBuffer>();
    char* const chunk = buffer->chunk();
    cutting::LineCutter<Lines> cutter(lines);
    std::optional<std::size_t> count = file->read(chunk, READ_BUFFER_SIZE);
    if (!count) {
        return {ReadingEnd::Failed, 0};
    }
    const std::string_view start(chunk, *count);
    const DetectedEncoding detected = detectEncoding(start);
    switch (detected.encoding) {
    case TextEncoding::Bytes:
        break;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        return readUtf16Parts(*file, std::string(start.substr(detected.markLength)),
                              detected.encoding == TextEncoding::Utf16BigEndian, chunk, cutter,
                              progressOfReading);
    case TextEncoding::Utf32LittleEndian:
    case TextEncoding::Utf32BigEndian:
        return {ReadingEnd::Utf32, 0};
    }
    std::size_t skipped = detected.markLength;
    while (*count > 0) {
        if (*count > skipped) {
            cutter.feed(chunk + skipped, *count - skipped);
        }
        skipped = 0;
        if (!progressOfReading.goOn(*count, cutter.lineEnds())) {
            return {ReadingEnd::Stopped, cutter.lineEnds()};
        }
        count = file->read(chunk, READ_BUFFER_SIZE);
        if (!count) {
            return {ReadingEnd::Failed, cutter.lineEnds()};
        }
    }
    return {ReadingEnd::EndOfFile, cutter.lineEnds()};
}

// The same without a progress: the count of CRs read, or nothing when
// readLines would return false.
template <typename Lines>
std::optional<std::uint64_t> readLineParts(const std::string& path, Lines& lines) {
    const Reading reading = readLineParts(path, lines, nullptr);
    if (reading.end != ReadingEnd::EndOfFile) {
        return std::nullopt;
    }
    return reading.lineEnds;
}

} // namespace velmarok
