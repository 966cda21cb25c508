#pragma once

// Finds BON.TXT in the program's directory and cuts it into lines.
//
// A CR ends a line; an LF right after a CR is dropped; any other byte, an LF
// on its own included, is line content. Empty lines are never handed over,
// and a last line that no CR ends is dropped.

#include <functional>
#include <string>
#include <string_view>

namespace velmarok {

std::string receiptPath(std::string_view programDirectory);

// Hands every finished line to consume, in file order, before reading on.
// Returns false when the path is not a regular file that can be opened, or
// when reading fails part-way.
bool readLines(const std::string& path, const std::function<void(std::string_view line)>& consume);

} // namespace velmarok
