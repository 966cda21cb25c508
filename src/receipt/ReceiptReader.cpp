#include "receipt/ReceiptReader.h"

#include "receipt/ByteWords.h"
#include "receipt/ReceiptFile.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace velmarok {

namespace {

constexpr std::size_t READ_BUFFER_SIZE = std::size_t{64} * 1024;
constexpr char CR = '\r';
constexpr char LF = '\n';

// The CRs of a block, one bit per byte: bit i is set where byte i is a CR.
// A block holds two lines of a typical receipt, so its CRs are found without
// a search per line.
constexpr std::size_t BLOCK_SIZE = 64;

std::uint64_t crsInBlock(const char* block) {
    std::uint64_t crs = 0;
    // A word gives one bit per byte, so its bits start at its byte offset.
    for (std::size_t offset = 0; offset < BLOCK_SIZE; offset += bytewords::WORD_SIZE) {
        const std::uint64_t marks = bytewords::bytesEqualTo(bytewords::wordAt(block + offset), CR);
        crs |= std::uint64_t{bytewords::markedBytesAsBits(marks)} << offset;
    }
    return crs;
}

// The same for the last, shorter block of a chunk, whose missing bytes count
// as no CR.
std::uint64_t crsInShortBlock(const char* block, const char* end) {
    std::array<char, BLOCK_SIZE> whole{};
    std::memcpy(whole.data(), block, static_cast<std::size_t>(end - block));
    return crsInBlock(whole.data());
}

// Cuts a stream of chunks into lines. A line that lies inside one chunk is
// handed over as a view into that chunk; only a line that spans chunks is
// gathered in pending, whose capacity is kept from line to line.
class LineCutter {
public:
    explicit LineCutter(const std::function<void(std::string_view)>& consume) : consume_(consume) {}

    void feed(const char* begin, const char* end) {
        const char* lineStart = begin;
        if (afterCr_ && lineStart < end && *lineStart == LF) {
            ++lineStart;
        }
        afterCr_ = false;
        for (const char* block = begin; block < end; block += BLOCK_SIZE) {
            std::uint64_t crs = end - block >= static_cast<std::ptrdiff_t>(BLOCK_SIZE)
                                    ? crsInBlock(block)
                                    : crsInShortBlock(block, end);
            for (; crs != 0; crs &= crs - 1) {
                const char* cr = block + std::countr_zero(crs);
                finishLine(lineStart, cr);
                lineStart = cr + 1;
                if (lineStart == end) {
                    afterCr_ = true;
                } else if (*lineStart == LF) {
                    ++lineStart;
                }
            }
        }
        pending_.append(lineStart, end);
    }

private:
    void finishLine(const char* begin, const char* end) {
        if (pending_.empty()) {
            if (begin != end) {
                consume_(std::string_view(begin, end));
            }
            return;
        }
        pending_.append(begin, end);
        consume_(pending_);
        pending_.clear();
    }

    const std::function<void(std::string_view)>& consume_;
    std::string pending_;
    bool afterCr_ = false;
};

} // namespace

std::string receiptPath(std::string_view programDirectory) {
    std::string path(programDirectory);
    path += static_cast<char>(std::filesystem::path::preferred_separator);
    path += "BON.TXT";
    return path;
}

bool readLines(const std::string& path, const std::function<void(std::string_view line)>& consume) {
    std::optional<ReceiptFile> file = ReceiptFile::open(path);
    if (!file) {
        return false;
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(READ_BUFFER_SIZE);
    LineCutter cutter(consume);
    for (;;) {
        const std::optional<std::size_t> count = file->read(buffer.get(), READ_BUFFER_SIZE);
        if (!count) {
            return false;
        }
        if (*count == 0) {
            return true;
        }
        cutter.feed(buffer.get(), buffer.get() + *count);
    }
}

} // namespace velmarok
