#!/usr/bin/python3
"""The desktop session once more with the program as a Wayland client of a
headless Wayland compositor (weston), driven and read through the
accessibility stack alone: no X tool reaches a Wayland client, and on
Wayland a client cannot place its windows. Started by desktop_session.sh.

The window opens at its fixed size, and asks the compositor for no other;
its controls tell a screen reader their names; the boxes come one at a
time and in order, each one a dialog of the window, and a press of the
button under a box opens no second one; the fields then show the X
session's results, and typed shipping costs get their VAT. Nothing is
written beside the program or in the working folder.

usage: wayland_session.py VELMAROK
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

import pyatspi

from accessibility import (MESSAGES, WINDOW_TITLE, UntouchedFolders, application, check,
                           check_screen_reader_view, descendants, dialog_reading, frame_of,
                           run_session, running, text_of, wait_for)

SOCKET = "wayland-velmarok"
SIZE = (271, 340)


def start_compositor():
    compositor = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}", "--idle-time=0",
         "--width=1024", "--height=768"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], SOCKET)
    wait_for("weston listens", lambda: os.path.exists(socket))
    return compositor


class Protocol:
    """The requests the program sent to the compositor, as WAYLAND_DEBUG logs
    them: '-> xdg_toplevel@21.set_title("...")'."""

    def __init__(self, path):
        self.path = path

    def text(self):
        with open(self.path, encoding="utf-8", errors="replace") as file:
            return file.read()

    def toplevel(self, title):
        """The object id of the window last titled title, and the id of the
        window it was last given as its parent before that (or None)."""
        text = self.text()
        found = list(re.finditer(
            r"-> xdg_toplevel@(\d+)\.set_title\(\"" + re.escape(title) + r"\"\)", text))
        if not found:
            return None, None
        window = found[-1].group(1)
        parents = re.findall(rf"-> xdg_toplevel@{window}\.set_parent\(xdg_toplevel@(\d+)\)",
                             text[:found[-1].start()])
        return window, parents[-1] if parents else None

    def sizes(self, toplevel, request):
        return re.findall(rf"-> xdg_toplevel@{toplevel}\.{request}\((\d+), (\d+)\)", self.text())


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{accessible.name!r} has no Press action: {names}")
    action.doAction(names.index("Press"))


def open_dialogs(app):
    return [child for child in app if child is not None and child.name == "Velmarok"
            and child.getRole() == pyatspi.ROLE_ALERT]


def check_window(app, protocol):
    form = wait_for("the window through AT-SPI", lambda: frame_of(app, WINDOW_TITLE))
    extents = form.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    check((extents.width, extents.height) == SIZE, f"the window is {extents.width}x{extents.height}")
    main = wait_for("the window's title sent", lambda: protocol.toplevel(WINDOW_TITLE)[0])
    for request in ("set_min_size", "set_max_size"):
        sizes = protocol.sizes(main, request)
        check(sizes and sizes[-1] == tuple(map(str, SIZE)), f"{request} {sizes}")
    return form, main


def check_boxes(app, protocol, main, button):
    for message in MESSAGES:
        dialog = wait_for(f"a box that reads {message!r}", lambda: dialog_reading(app, message), 10)
        box, parent = protocol.toplevel("Velmarok")
        check(box is not None and parent == main,
              f"the box for {message!r} is no dialog of the window ({box}, parent {parent})")
        # The window takes no press under a box.
        press(button)
        time.sleep(0.5)
        check(len(open_dialogs(app)) == 1, "a second box opened")
        ok = next(c for c in descendants(dialog) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        press(ok)
        wait_for(f"the box {message!r} closes", lambda: not dialog_reading(app, message))
        print(f"ok: box {message!r}, a dialog of the window, closed")


def check_session(process, protocol):
    """The window, its boxes and its results, all through AT-SPI."""
    app = wait_for("Velmarok on the accessibility bus", lambda: application(process.pid))
    form, main_window = check_window(app, protocol)
    print("ok: a Wayland client at its fixed size")
    # A headless compositor has no keyboard to give the window.
    button, fields = check_screen_reader_view(form, active=False)
    print("ok: screen reader view")

    press(button)
    check_boxes(app, protocol, main_window, button)
    field = {f.name if f.name != "BTW (Mw.St.) 16%:" else f.description: f for f in fields}
    shown = wait_for("the results", lambda: [text_of(field[name]) for name in (
        "Totaalbedrag bon:", "BTW over het totaalbedrag van de bon", "Te betalen:")]
        if text_of(field["Te betalen:"]) else None)
    check(shown == ["7,1", "1,14", "8,24"], f"results {shown}")
    print("ok: the X session's results")

    field["Verzendkosten:"].queryEditableText().setTextContents("4,95")
    wait_for("the VAT on the shipping costs",
             lambda: text_of(field["BTW over de verzendkosten"]) == "0,79")
    check(text_of(field["Te betalen:"]) == "13,98", f"to pay {text_of(field['Te betalen:'])}")
    print("ok: shipping costs typed through the accessibility stack")

    check(process.poll() is None, f"the program ended with {process.returncode}")
    process.terminate()
    process.wait(timeout=20)


def main(velmarok):
    work = tempfile.mkdtemp()
    folders = UntouchedFolders(work, velmarok)
    protocol = Protocol(os.path.join(work, "wayland.log"))

    compositor = start_compositor()
    environment = dict(os.environ, LC_ALL="nl_NL.UTF-8", LANG="nl_NL.UTF-8",
                       QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET,
                       WAYLAND_DEBUG="client", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("DISPLAY", None)
    try:
        with open(protocol.path, "wb") as log, running(folders.program, folders.cwd,
                                                        environment, stderr=log) as process:
            check_session(process, protocol)
        folders.check()
        print("PASS: Wayland session")
    finally:
        compositor.terminate()
        compositor.wait(timeout=20)
        shutil.rmtree(work)


if __name__ == "__main__":
    run_session(main)
