#pragma once

// What can stand where a receipt is looked for and still not be read as one:
// nothing, a directory and, on POSIX systems, a FIFO without a writer
// (opening it for reading would wait forever), a device, and a regular file
// whose reading fails (this process's own memory, read from address 0, which
// is never mapped).

#include "testsupport/NamedRow.h"
#include "testsupport/TemporaryDirectory.h"

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velmarok::test {

struct UnreadablePlace : NamedRow {
    // Puts the thing into directory and returns its path, or an empty path
    // where this system has no such thing.
    std::string (*make)(const TemporaryDirectory& directory);
};

inline const std::vector<UnreadablePlace>& unreadablePlaces() {
    static const std::vector<UnreadablePlace> places{
        {"MissingFile",
         [](const TemporaryDirectory& directory) {
             return (directory.path() / "BON.TXT").string();
         }},
        {"Directory",
         [](const TemporaryDirectory& directory) {
             std::filesystem::create_directory(directory.path() / "BON.TXT");
             return (directory.path() / "BON.TXT").string();
         }},
#ifndef _WIN32
        {"FifoWithoutWriter",
         [](const TemporaryDirectory& directory) {
             const std::string fifo = (directory.path() / "BON.TXT").string();
             EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
             return fifo;
         }},
        {"Device",
         [](const TemporaryDirectory&) {
             return std::string("/dev/null");
         }},
        {"ReadError",
         [](const TemporaryDirectory&) {
             struct stat status{};
             const bool regular = stat("/proc/self/mem", &status) == 0 && S_ISREG(status.st_mode);
             return regular ? std::string("/proc/self/mem") : std::string();
         }},
#endif
    };
    return places;
}

} // namespace velmarok::test
