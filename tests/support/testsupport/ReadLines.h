#pragma once

// Reads a receipt with readLines and keeps what it handed over, so that a
// test compares whether it could be read and every line at once.

#include "receipt/ReceiptReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmarok::test {

struct ReadResult {
    bool read = false;
    std::vector<std::string> lines;
};

inline ReadResult readAll(const std::string& path) {
    ReadResult result;
    result.read =
        readLines(path, [&result](std::string_view line) { result.lines.emplace_back(line); });
    return result;
}

} // namespace velmarok::test
