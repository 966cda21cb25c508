#pragma once

// Finds BON.TXT in the program's directory and cuts it into lines.
//
// A CR ends a line; an LF right after a CR is dropped; any other byte, an LF
// on its own included, is line content. Empty lines are never handed over,
// and a last line that no CR ends is dropped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmarok {

std::string receiptPath(std::string_view programDirectory);

// Hands every finished line to consume, in file order, before reading on.
// Returns false when the path is not a regular file that can be opened, or
// when reading fails part-way.
bool readLines(const std::string& path, const std::function<void(std::string_view line)>& consume);

// The lines of a reading that keeps no line whole: a line that lies within
// one read of the file arrives at once; a line that spans reads arrives in
// parts, and lineEnd follows once a CR ends it. The bytes after the file's
// last CR, if any, arrive as parts that no lineEnd follows.
class LineParts {
public:
    virtual ~LineParts() = default;
    virtual void line(std::string_view line) = 0;
    virtual void linePart(std::string_view part) = 0;
    virtual void lineEnd() = 0;
};

// Reads the file at path as readLines does, in memory that does not grow
// with a line. Gives the count of CRs read (each ends a line, empty ones
// too), or nothing when readLines would return false.
std::optional<std::uint64_t> readLineParts(const std::string& path, LineParts& parts);

} // namespace velmarok
