#pragma once

// Finds BON.TXT in the program's directory and cuts it into lines.
//
// A CR ends a line; an LF right after a CR is dropped; any other byte, an LF
// on its own included, is line content. Empty lines are never handed over,
// and a last line that no CR ends is dropped.

#include "receipt/ReadingProgress.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmarok {

// The file is read this many bytes at a time; a line that spans two reads
// arrives at evaluate in parts.
inline constexpr std::size_t READ_BUFFER_SIZE = std::size_t{256} * 1024;

// Bytes that may be read before and after every line that evaluate takes from
// the buffer: they belong to the buffer, and what they hold means nothing.
inline constexpr std::size_t LINE_PADDING = 64;

std::string receiptPath(std::string_view programDirectory);

// Hands every finished line to consume, in file order, before reading on.
// Returns false when the path is not a regular file that can be opened, or
// when reading fails part-way, or when the file is in UTF-32.
bool readLines(const std::string& path, const std::function<void(std::string_view line)>& consume);

// The same, asking progress after every read buffer whether to read on;
// a reading that progress stops returns false too.
bool readLines(const std::string& path, const std::function<void(std::string_view line)>& consume,
               ReadingProgress& progress);

} // namespace velmarok
