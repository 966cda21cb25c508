#include "window/ExecutableDirectory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace velmarok {
namespace {

constexpr const char* EXECUTABLE_LINK = "/proc/self/exe";

// The kernel names no path longer than a page; this is far beyond it.
constexpr std::size_t MAX_PATH_LENGTH = 1 << 20;

std::optional<std::string> readLink(const std::string& link) {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
        if (length <= 0 || path.size() >= MAX_PATH_LENGTH) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The kernel's link to the file mapped at address, named by its range as
// /proc/self/maps lists it.
std::optional<std::string> mappedFileLink(std::uintptr_t address) {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> link;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (!link && ::getline(&line, &capacity, maps) > 0) {
        char* dash = nullptr;
        const std::uintptr_t start = std::strtoull(line, &dash, 16);
        if (*dash != '-') {
            continue;
        }
        char* blank = nullptr;
        const std::uintptr_t end = std::strtoull(dash + 1, &blank, 16);
        if (start <= address && address < end) {
            link = "/proc/self/map_files/" + std::string(line, blank);
        }
    }
    std::free(line);
    std::fclose(maps);
    return link;
}

// The file that holds this very code: the program, also when it was started
// through the dynamic loader, where /proc/self/exe names the loader.
std::optional<std::string> executablePath() {
    const auto here = reinterpret_cast<std::uintptr_t>(&executableDirectory);
    if (const std::optional<std::string> link = mappedFileLink(here)) {
        if (std::optional<std::string> path = readLink(*link)) {
            return path;
        }
    }
    return readLink(EXECUTABLE_LINK);
}

} // namespace

// The kernel's links follow the running file, also after its folder was
// renamed; argv[0] and the path the program was started by do not.
//
// Where no link can be read (no /proc), the directory given is the link
// itself: no folder can exist under it, so the press reports that BON.TXT
// cannot be read and never reads one from some other folder, such as "/".
std::string executableDirectory() {
    const std::optional<std::string> path = executablePath();
    const std::size_t slash = path ? path->rfind('/') : std::string::npos;
    if (slash == std::string::npos || path->front() != '/') {
        return EXECUTABLE_LINK;
    }
    return slash == 0 ? std::string("/") : path->substr(0, slash);
}

} // namespace velmarok
