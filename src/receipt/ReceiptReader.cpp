#include "receipt/ReceiptReader.h"

#include "receipt/LineCutter.h"

#include <filesystem>

namespace velmarok {

namespace {

// Gathers the parts of a line that spans chunks, for readers that want
// every line whole; the capacity is kept from line to line.
class WholeLines {
public:
    explicit WholeLines(const std::function<void(std::string_view)>& consume) : consume_(consume) {}

    void line(const char* begin, const char* end) {
        consume_(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    }
    void linePart(std::string_view part) { pending_.append(part); }
    void lineEnd() {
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

bool readLines(const std::string& path, const std::function<void(std::string_view line)>& consume,
               ReadingProgress& progress) {
    WholeLines lines(consume);
    return readLineParts(path, lines, &progress).end == ReadingEnd::EndOfFile;
}

} // namespace velmarok
