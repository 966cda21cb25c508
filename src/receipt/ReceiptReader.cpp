#include "receipt/ReceiptReader.h"

#include "receipt/ReceiptFile.h"

#include <array>
#include <filesystem>
#include <memory>

namespace velmarok {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// read() into a buffer that starts on a cache line is several times faster
// than into one that does not.
constexpr std::size_t READ_BUFFER_SIZE = std::size_t{256} * 1024;
struct alignas(64) ReadBuffer {
    std::array<char, READ_BUFFER_SIZE> bytes;
};

// Cuts a stream of chunks into lines. A line that lies inside one chunk is
// handed over as a view into that chunk, one that spans chunks in parts.
class LineCutter {
public:
    explicit LineCutter(LineParts& parts) : parts_(parts) {}

    void feed(std::string_view chunk) {
        std::size_t lineStart = afterCr_ && chunk.starts_with(LF) ? 1 : 0;
        afterCr_ = false;
        for (std::size_t cr = chunk.find(CR, lineStart); cr != std::string_view::npos;
             cr = chunk.find(CR, lineStart)) {
            ++lineEnds_;
            finishLine(chunk.substr(lineStart, cr - lineStart));
            lineStart = cr + 1;
            if (lineStart == chunk.size()) {
                afterCr_ = true;
            } else if (chunk[lineStart] == LF) {
                ++lineStart;
            }
        }
        if (lineStart < chunk.size()) {
            parts_.linePart(chunk.substr(lineStart));
            inLine_ = true;
        }
    }

    std::uint64_t lineEnds() const { return lineEnds_; }

private:
    void finishLine(std::string_view rest) {
        if (!inLine_) {
            if (!rest.empty()) {
                parts_.line(rest);
            }
            return;
        }
        if (!rest.empty()) {
            parts_.linePart(rest);
        }
        parts_.lineEnd();
        inLine_ = false;
    }

    LineParts& parts_;
    bool inLine_ = false;
    bool afterCr_ = false;
    std::uint64_t lineEnds_ = 0;
};

// Gathers the parts of a line that spans chunks, for readers that want
// every line whole; the capacity is kept from line to line.
class WholeLines : public LineParts {
public:
    explicit WholeLines(const std::function<void(std::string_view)>& consume) : consume_(consume) {}

    void line(std::string_view line) override { consume_(line); }
    void linePart(std::string_view part) override { pending_.append(part); }
    void lineEnd() override {
        consume_(pending_);
        pending_.clear();
    }

private:
    const std::function<void(std::string_view)>& consume_;
    std::string pending_;
};

} // namespace

std::string receiptPath(std::string_view programDirectory) {
    std::string path(programDirectory);
    path += static_cast<char>(std::filesystem::path::preferred_separator);
    path += "BON.TXT";
    return path;
}

bool readLines(const std::string& path, const std::function<void(std::string_view line)>& consume) {
    WholeLines lines(consume);
    return readLineParts(path, lines).has_value();
}

std::optional<std::uint64_t> readLineParts(const std::string& path, LineParts& parts) {
    std::optional<ReceiptFile> file = ReceiptFile::open(path);
    if (!file) {
        return std::nullopt;
    }
    const auto buffer = std::make_unique_for_overwrite<ReadBuffer>();
    LineCutter cutter(parts);
    for (;;) {
        const std::optional<std::size_t> count = file->read(buffer->bytes.data(), READ_BUFFER_SIZE);
        if (!count) {
            return std::nullopt;
        }
        if (*count == 0) {
            return cutter.lineEnds();
        }
        cutter.feed(std::string_view(buffer->bytes.data(), *count));
    }
}

} // namespace velmarok
