#include "window/form1/ExecutableDirectory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace velmarok {
namespace {

constexpr const char* EXECUTABLE_LINK = "/proc/self/exe";

// The kernel names a file that no folder holds any more, a memfd
// ("/memfd:Velmarok (deleted)") or a program removed while it runs, by the
// path it had and this mark.
constexpr std::string_view NO_LONGER_NAMED = " (deleted)";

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

// The mapping that holds address, as /proc/self/maps lists it: its range,
// which names its link in /proc/self/map_files, and the path of its file.
struct Mapping {
    std::string range;
    std::string path;
};

std::optional<Mapping> mappingAt(std::uintptr_t address) {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) {
        return std::nullopt;
    }
    std::optional<Mapping> mapping;
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    while (!mapping && (length = ::getline(&line, &capacity, maps)) > 0) {
        char* dash = nullptr;
        const std::uintptr_t start = std::strtoull(line, &dash, 16);
        if (*dash != '-') {
            continue;
        }
        char* blank = nullptr;
        const std::uintptr_t end = std::strtoull(dash + 1, &blank, 16);
        if (start <= address && address < end) {
            // The path begins at the first '/' and runs to the line's end.
            const std::string_view rest(blank, line + length);
            const std::size_t slash = rest.find('/');
            const std::string_view path =
                slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
            mapping = Mapping{std::string(line, blank),
                              std::string(path.substr(0, path.find_last_not_of('\n') + 1))};
        }
    }
    std::free(line);
    std::fclose(maps);
    return mapping;
}

// The maps list writes a line end in a path as \012.
std::string unescapeLineEnds(std::string_view path) {
    std::string unescaped;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t escape = std::min(path.find("\\012", at), path.size());
        unescaped.append(path.substr(at, escape - at));
        if (escape < path.size()) {
            unescaped.push_back('\n');
        }
        at = escape + 4;
    }
    return unescaped;
}

// The file that holds this very code: the program, also when it was started
// through the dynamic loader, where /proc/self/exe names the loader. The maps
// list gives its path byte for byte, except that it writes a line end as
// \012; only where that makes it ambiguous is the file's link in map_files
// asked, which some kernels keep from unprivileged users.
std::optional<std::string> executablePath() {
    std::optional<std::string> executable = readLink(EXECUTABLE_LINK);
    const auto here = reinterpret_cast<std::uintptr_t>(&executableDirectory);
    const std::optional<Mapping> mapping = mappingAt(here);
    if (!mapping || mapping->path.empty() || mapping->path == executable) {
        return executable;
    }
    if (mapping->path.find('\\') == std::string::npos) {
        return mapping->path;
    }
    if (std::optional<std::string> path = readLink("/proc/self/map_files/" + mapping->range)) {
        return path;
    }
    return unescapeLineEnds(mapping->path);
}

// Whether path is the kernel's name of a file that no folder holds, and not
// the name of a file that merely ends in the mark.
bool namesNoFolder(const std::string& path) {
    struct stat status = {};
    return path.ends_with(NO_LONGER_NAMED) && ::stat(path.c_str(), &status) != 0;
}

} // namespace

// The kernel's links follow the running file, also after its folder was
// renamed; argv[0] and the path the program was started by do not.
//
// Where no link can be read (no /proc), or the program's file is in no
// folder, the directory given is the link itself: no folder can exist under
// it, so the press reports that BON.TXT cannot be read and never reads one
// from some other folder, such as "/".
std::string executableDirectory() {
    const std::optional<std::string> path = executablePath();
    if (!path || !path->starts_with('/') || namesNoFolder(*path)) {
        return EXECUTABLE_LINK;
    }
    const std::size_t slash = path->rfind('/');
    return slash == 0 ? std::string("/") : path->substr(0, slash);
}

} // namespace velmarok
