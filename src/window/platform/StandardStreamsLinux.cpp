#include "window/platform/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace velmarok {

void openStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
    for (int stream = 0; stream <= 2; ++stream) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open gives the lowest free descriptor: the lower streams are open
        // by now, so this is the one.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened > stream) {
            ::close(opened);
        }
    }
}

} // namespace velmarok
