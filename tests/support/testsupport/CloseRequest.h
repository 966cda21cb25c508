#pragma once

// Asks an X window to close, as a window manager does when the user clicks
// the close button: a WM_DELETE_WINDOW message, which lets the program end
// the way a user's close does. A bare X server has no window manager to pass
// the request on, so the sender writes it itself.

#include <X11/Xlib.h>

namespace velmarok::test {

inline void requestClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace velmarok::test
