#include "window/ExecutableDirectory.h"

#include <string>
#include <unistd.h>

namespace velmarok {
namespace {

constexpr const char* EXECUTABLE_LINK = "/proc/self/exe";

// The kernel names no path longer than a page; this is far beyond it.
constexpr std::size_t MAX_PATH_LENGTH = 1 << 20;

} // namespace

// The kernel keeps /proc/self/exe pointing at the running file, also after its
// folder was renamed and also when the program was started through the
// dynamic loader, where argv[0] names the loader.
//
// Where the link cannot be read (no /proc), the directory given is the link
// itself: no folder can exist under it, so the press reports that BON.TXT
// cannot be read and never reads one from some other folder, such as "/".
std::string executableDirectory() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(EXECUTABLE_LINK, path.data(), path.size());
        if (length <= 0) {
            return EXECUTABLE_LINK;
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        if (path.size() >= MAX_PATH_LENGTH) {
            return EXECUTABLE_LINK;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.rfind('/');
    if (path.front() != '/' || slash == std::string::npos) {
        return EXECUTABLE_LINK;
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace velmarok
