// time_to_window TITLE PROGRAM [ARGUMENT...]: starts PROGRAM and measures the
// time until it maps a window titled exactly TITLE, then closes that window
// as a window manager does when the user clicks its close button
// (WM_DELETE_WINDOW) and waits for the program to end. Prints the nanoseconds
// from just before the start to the map, and the program's peak resident set
// in kilobytes, the figure that /usr/bin/time -f %M prints.
//
// The map is seen as an X event the moment the server sends it. Polling with
// xdotool search --sync would look only every half second, far coarser than
// the start-up being measured.

#include "testsupport/CloseRequest.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmarok::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds WINDOW_TIMEOUT{20};
constexpr std::chrono::seconds CLOSE_TIMEOUT{10};

// A window may be gone by the time its title is asked for; that is no error
// here, the window just does not match.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

std::string windowTitle(Display* display, Window window) {
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const Atom property = XInternAtom(display, name, False);
        const int status =
            XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &remaining, &data);
        std::string title;
        const bool found = status == Success && type != None && format == 8 && data != nullptr;
        if (found) {
            title.assign(reinterpret_cast<const char*>(data), count);
        }
        if (data != nullptr) {
            XFree(data);
        }
        if (found) {
            return title;
        }
    }
    return {};
}

// Waits until one of the descriptors can be read; false when the deadline passes first.
bool waitForInput(pollfd* descriptors, nfds_t count, Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 && poll(descriptors, count, static_cast<int>(left)) > 0;
}

// The window is matched at its map, or, when its title comes later, when the
// title is set. Returns nothing when the program ends or the deadline passes.
std::optional<Window> awaitWindow(Display* display, std::string_view title, int program,
                                  Clock::time_point deadline) {
    pollfd descriptors[]{{ConnectionNumber(display), POLLIN, 0}, {program, POLLIN, 0}};
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify && event.type != PropertyNotify) {
                continue;
            }
            const Window window =
                event.type == MapNotify ? event.xmap.window : event.xproperty.window;
            if (windowTitle(display, window) == title) {
                return window;
            }
            if (event.type == MapNotify) {
                XSelectInput(display, window, PropertyChangeMask);
            }
        }
        if (!waitForInput(descriptors, 2, deadline) || descriptors[1].revents != 0) {
            return std::nullopt;
        }
    }
}

// Waits for the program's end, killing it when the deadline passes first.
// Returns whether it ended by itself with status 0, and its resource usage.
bool awaitEnd(pid_t program, int programDescriptor, Clock::time_point deadline, rusage& usage) {
    pollfd descriptor{programDescriptor, POLLIN, 0};
    const bool endedInTime = waitForInput(&descriptor, 1, deadline);
    if (!endedInTime) {
        kill(program, SIGKILL);
    }
    int status = 0;
    wait4(program, &status, 0, &usage);
    return endedInTime && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int measure(std::string_view title, char** command) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("time_to_window: cannot open the X display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreError);
    // Without a window manager, every top-level window is a child of the root.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    pid_t program = 0;
    if (posix_spawnp(&program, command[0], nullptr, nullptr, command, environ) != 0) {
        std::fprintf(stderr, "time_to_window: cannot start %s\n", command[0]);
        return 1;
    }
    // A descriptor that becomes readable when the program ends, for poll. The
    // C library's declaration of pidfd_open is not usable from C++.
    const int programDescriptor = static_cast<int>(syscall(SYS_pidfd_open, program, 0));
    const std::optional<Window> window =
        awaitWindow(display, title, programDescriptor, start + WINDOW_TIMEOUT);
    const auto elapsed = std::chrono::nanoseconds(Clock::now() - start);
    if (window) {
        velmarok::test::requestClose(display, *window);
    } else {
        std::fprintf(stderr, "time_to_window: no window \"%.*s\" appeared\n",
                     static_cast<int>(title.size()), title.data());
    }

    rusage usage{};
    const bool endedCleanly =
        awaitEnd(program, programDescriptor, Clock::now() + CLOSE_TIMEOUT, usage);
    close(programDescriptor);
    XCloseDisplay(display);
    if (!window) {
        return 1;
    }
    if (!endedCleanly) {
        std::fputs("time_to_window: the program did not end cleanly after the close\n", stderr);
        return 1;
    }
    std::printf("%lld %ld\n", static_cast<long long>(elapsed.count()), usage.ru_maxrss);
    return 0;
}

} // namespace
} // namespace velmarok::bench

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: time_to_window TITLE PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    return velmarok::bench::measure(argv[1], argv + 2);
}
