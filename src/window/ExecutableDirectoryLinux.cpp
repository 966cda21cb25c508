#include "window/ExecutableDirectory.h"

#include <string>
#include <unistd.h>

namespace velmarok {

// The kernel keeps /proc/self/exe pointing at the running file, also after its
// folder was renamed and also when the program was started through the
// dynamic loader, where argv[0] names the loader.
std::string executableDirectory() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace velmarok
