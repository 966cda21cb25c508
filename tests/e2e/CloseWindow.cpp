// close_window WINDOW-ID: asks an X window to close, as a window manager does
// when the user clicks the close button, by sending it WM_DELETE_WINDOW. The
// end-to-end test runs under a bare X server, where no window manager would
// pass the request on, and destroying the window instead would not let the
// program end the way a user's close does.

#include "testsupport/CloseRequest.h"

#include <X11/Xlib.h>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

bool parseWindowId(std::string_view text, Window& window) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, window);
    return error == std::errc{} && stop == end;
}

} // namespace

int main(int argc, char* argv[]) {
    Window window = 0;
    if (argc != 2 || !parseWindowId(argv[1], window)) {
        std::fputs("usage: close_window WINDOW-ID (decimal, as xdotool prints it)\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("close_window: cannot open the X display\n", stderr);
        return 1;
    }
    velmarok::test::requestClose(display, window);
    // Closing the connection flushes the request.
    XCloseDisplay(display);
    return 0;
}
