#!/usr/bin/python3
"""One user's session with the real program under a real window manager
(openbox) and read through the real accessibility stack (AT-SPI), as a
screen-reader user meets it. Started by desktop_session.sh.

The window has a title bar, cannot be resized, and its controls tell a
screen reader their names; each message box is titled "Velmarok", centred
over the window, modal, readable, and closes with Return, Escape or a click
on OK; the focus comes back to the window; Return presses the focused
button and the keypad's decimal key types the locale's decimal mark; the title bar's close button ends
the program with status 0, and nothing is written. In a folder whose name is
no UTF-8, the box of a missing receipt shows its path with replacement marks.
The window and its boxes ask for the buttons of a fixed dialog; a press
through AT-SPI under a box starts no second evaluation, and Returns typed
ahead of the boxes or held close none unread; the scrollable box
is just big enough for its text, its reading keys and copy work, and it is
read out as an alert with its message.

usage: desktop_session.py VELMAROK
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

import pyatspi

from accessibility import (MESSAGE_TITLE, MESSAGES, RECEIPT, WINDOW_TITLE, UntouchedFolders, application,
                           check, check_ended, check_screen_reader_view, descendants,
                           dialog_reading, frame_of, program_folder, run, run_session, running,
                           states, text_of, wait_for)



def visible_windows(title):
    found = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
        capture_output=True, text=True, timeout=20,
    )
    return [int(line) for line in found.stdout.split()]


def geometry(window):
    """The client area's position on the screen and its size."""
    info = run("xwininfo", "-id", str(window))
    values = {key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
              for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
            values["Width"], values["Height"])


def frame_extents(window):
    """left, right, top, bottom of the frame that the window manager draws."""
    text = run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    return [int(n) for n in re.findall(r"\d+", text.split("=", 1)[-1])]


def frame_centre(window):
    """The centre of the window with the frame around it."""
    x, y, width, height = geometry(window)
    left, right, top, bottom = frame_extents(window)
    return x - left + (left + width + right) / 2, y - top + (top + height + bottom) / 2


def property_text(window, name):
    return run("xprop", "-id", str(window), name)


def active_window():
    text = run("xprop", "-root", "_NET_ACTIVE_WINDOW")
    match = re.search(r"0x[0-9a-f]+", text)
    return int(match.group(0), 16) if match else 0


def click(x, y):
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")


def key(window, name):
    run("xdotool", "windowfocus", "--sync", str(window), "key", name)


def centre(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def start_window_manager():
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("openbox manages the screen",
             lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))
    return manager


def check_main_window(window):
    x, y, width, height = geometry(window)
    check((width, height) == (271, 340), f"window is {width}x{height}")
    top = frame_extents(window)[2]
    check(top > 0, "the window has no title bar")
    hints = property_text(window, "WM_NORMAL_HINTS")
    check("minimum size: 271 by 340" in hints and "maximum size: 271 by 340" in hints,
          f"the window may be resized: {hints}")
    run("xdotool", "windowsize", str(window), "400", "500")
    # A request the manager refuses gives no event to wait for: move the window
    # too, and once it has moved, the size has had its chance to change.
    run("xdotool", "windowmove", str(window), "40", "40")
    wait_for("the window moves", lambda: geometry(window)[:2] != (x, y))
    check(geometry(window)[2:] == (271, 340), f"window resized to {geometry(window)[2:]}")


def check_centred_modal(window, box):
    """box is a modal box of window, centred over it."""
    check(int(re.search(r"0x[0-9a-f]+", property_text(box, "WM_TRANSIENT_FOR")).group(0), 16)
          == window, "the box belongs to no window")
    check("_NET_WM_STATE_MODAL" in property_text(box, "_NET_WM_STATE"), "the box is not modal")
    wx, wy = frame_centre(window)
    bx, by = frame_centre(box)
    offset = (bx - wx, by - wy)
    check(abs(offset[0]) <= 4 and abs(offset[1]) <= 4, f"the box is off centre by {offset}")


def check_box(app, window, box, message):
    check_centred_modal(window, box)
    return wait_for(f"a box that reads {message!r} through AT-SPI",
                    lambda: dialog_reading(app, message), 10)


# Motif's hints, which the window manager's buttons and menu follow.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x8, 0x10
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


def check_fixed_dialog(window, what, minimisable):
    """The window asks for no resizing and no maximise, a box for no minimise
    either (minimising a box would hide the window with it), and the window
    manager offers neither resizing nor maximise. (openbox offers every
    dialog a minimise of its own, whatever the window asks.)"""
    text = property_text(window, "_MOTIF_WM_HINTS")
    flags, functions, decorations = [int(n, 16) for n in re.findall(r"0x[0-9a-f]+", text)[:3]]
    check(flags & MWM_HINTS_FUNCTIONS and flags & MWM_HINTS_DECORATIONS,
          f"{what} leaves its buttons to the window manager: {text}")
    check(not functions & MWM_FUNC_MAXIMIZE and not decorations & MWM_DECOR_MAXIMIZE,
          f"{what} asks for a maximise button: {text}")
    if not minimisable:
        check(not functions & MWM_FUNC_MINIMIZE and not decorations & MWM_DECOR_MINIMIZE,
              f"{what} asks for a minimise button: {text}")
    allowed = property_text(window, "_NET_WM_ALLOWED_ACTIONS")
    offered = [action for action in ["_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                     "_NET_WM_ACTION_MAXIMIZE_VERT"] if action in allowed]
    check(not offered, f"{what} may be {offered}")


def check_press_under_a_box(velmarok, work, environment):
    """A press that reaches the button through the accessibility interface
    while a box is open starts no second evaluation: the boxes are the two
    of one evaluation, one at a time."""
    _, program = program_folder(work, "pressed", velmarok,
                                b" 2 Kabel 1,50 3,10\r\n 1 Lamp 4,95 4,00\r\n")
    with running(program, work, environment) as process:
        window = wait_for("the window appears", lambda: visible_windows(WINDOW_TITLE))[0]
        app = wait_for("Velmarok on the accessibility bus", lambda: application(process.pid))
        form = wait_for("the window through AT-SPI", lambda: frame_of(app, WINDOW_TITLE))
        button = next(c for c in descendants(form) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        action = button.queryAction()
        press = next(i for i in range(action.nActions) if action.getName(i) == "Press")
        action.doAction(press)
        boxes = 0
        for message in ["Fout berekening! 3 <> 3,1", "Fout berekening! 4,95 <> 4"]:
            box = wait_for(f"box for {message!r}", lambda: visible_windows(MESSAGE_TITLE))[0]
            check_box(app, window, box, message)
            boxes += 1
            if boxes == 1:
                check_fixed_dialog(box, "a box", minimisable=False)
            # The same press from the accessibility interface, under the box.
            action.doAction(press)
            time.sleep(0.5)
            check(visible_windows(MESSAGE_TITLE) == [box], "a press under a box opened another")
            key(box, "Return")
            wait_for("the box closes", lambda: box not in visible_windows(MESSAGE_TITLE))
        total = next(c for c in descendants(form) if c.getRole() == pyatspi.ROLE_TEXT
                     and c.name == "Totaalbedrag bon:")
        wait_for("the total is shown", lambda: text_of(total) == "7,1")
        time.sleep(0.5)
        check(visible_windows(MESSAGE_TITLE) == [], "a second evaluation showed a box")
        key(window, "alt+F4")
        check_ended(process)
        print("ok: a press under a box starts no second evaluation")


MEBIBYTE_ARTICLE = b" 1 " + b"a" * (1024 * 1024) + b"\r\n"


def check_typed_ahead(velmarok, work, environment):
    """Keys typed on the button with real timing, before and while its boxes
    come up: two Returns 10 ms apart, a Return 0.15 s after the press (before
    the mebibyte's box shows) and a Return held for 1.5 s. Each box stays on
    the screen until a key pressed after it showed closes it, and the keys
    that a box dropped press nothing later: the boxes of one evaluation."""
    # Each types its keys and tells whether a box was already on the screen
    # around the last Return, which may then close it.
    def two_returns(window):
        run("xdotool", "windowfocus", "--sync", str(window), "key", "--delay", "10",
            "Return", "Return")
        return False

    def return_after(window):
        key(window, "Return")
        time.sleep(0.15)
        shown = visible_windows(MESSAGE_TITLE)
        key(window, "Return")
        return bool(shown or visible_windows(MESSAGE_TITLE))

    def held_return(window):
        run("xdotool", "windowfocus", "--sync", str(window), "keydown", "Return")
        time.sleep(1.5)
        run("xdotool", "keyup", "Return")
        return False

    cases = [("two Returns", RECEIPT, len(MESSAGES), two_returns),
             ("a held Return", RECEIPT, len(MESSAGES), held_return),
             ("two Returns", MEBIBYTE_ARTICLE, 1, two_returns),
             ("a Return after 0.15 s", MEBIBYTE_ARTICLE, 1, return_after),
             ("a held Return", MEBIBYTE_ARTICLE, 1, held_return)]
    for number, (keys, receipt, boxes, type_keys) in enumerate(cases):
        _, program = program_folder(work, f"typed{number}", velmarok, receipt)
        what = f"{keys} on {'three doubtful lines' if receipt is RECEIPT else 'a mebibyte article'}"
        with running(program, work, environment) as process:
            window = wait_for("the window appears", lambda: visible_windows(WINDOW_TITLE))[0]
            answered = type_keys(window)
            for shown in range(boxes):
                if answered and shown == 0:
                    # The box showed in time for the Return, which closed it.
                    time.sleep(1)
                    if not visible_windows(MESSAGE_TITLE):
                        continue
                box = wait_for(f"box {shown} after {what}",
                               lambda: visible_windows(MESSAGE_TITLE))[0]
                # Long enough for any key still queued to reach it.
                time.sleep(0.3)
                check(box in visible_windows(MESSAGE_TITLE),
                      f"box {shown} after {what} closed unread")
                key(box, "Return")
                wait_for("the box closes", lambda: box not in visible_windows(MESSAGE_TITLE))
            time.sleep(1)
            check(visible_windows(MESSAGE_TITLE) == [], f"{what} showed more than {boxes} boxes")
            key(window, "alt+F4")
            check_ended(process)
        print(f"ok: {what}: {boxes} boxes, each closed by a key made after it showed")


def screen_size():
    info = run("xwininfo", "-root")
    return tuple(int(re.search(rf"{key}:\s+(\d+)", info).group(1)) for key in ("Width", "Height"))


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True, timeout=20).stdout


def scrollable_alert(app):
    for child in app:
        try:
            if child is not None and child.getRole() == pyatspi.ROLE_ALERT \
                    and child.name == MESSAGE_TITLE:
                return child
        except Exception:  # noqa: BLE001 - a defunct object raises what its binding likes
            continue
    return None


def check_scrollable_boxes(velmarok, work, environment):
    """A message too long for a message box comes in the scrollable box:
    centred over the window, just big enough for its text (a name of 300
    letters wraps to a few lines in a small box, 300 lines take half the
    screen), the focus in its text, where the reading keys move the caret
    and Tab goes to OK without selecting; Ctrl+A, Ctrl+C copies the message
    unbroken. A screen reader finds an alert titled "Velmarok" whose text
    area, labelled "Melding", holds the message."""
    name = ("Verlengkabelhaspel" * 20)[:300]
    lines = "regel\n" * 300
    _, program = program_folder(work, "long-name", velmarok,
                                b" 2 " + name.encode() + b"\r\n 1 " + lines.encode() + b"\r\n")
    screen_width, screen_height = screen_size()
    with running(program, work, environment) as process:
        window = wait_for("the window appears", lambda: visible_windows(WINDOW_TITLE))[0]
        app = wait_for("Velmarok on the accessibility bus", lambda: application(process.pid))
        key(window, "Return")

        message = "Error, geen productprijs: " + name
        box = wait_for("the box appears", lambda: visible_windows(MESSAGE_TITLE))[0]
        check_fixed_dialog(box, "the scrollable box", minimisable=False)
        check_centred_modal(window, box)
        _, _, width, height = geometry(box)
        check(width <= screen_width // 2 and height < screen_height // 4,
              f"a few lines get a box of {width}x{height} on a screen of "
              f"{screen_width}x{screen_height}")
        dialog = wait_for("an alert through AT-SPI", lambda: scrollable_alert(app), 10)
        check(dialog.description == "", f"the alert says {dialog.description!r} too")
        areas = [c for c in descendants(dialog) if c.getRole() == pyatspi.ROLE_TEXT]
        check([a.name for a in areas] == ["Melding"], "the text area is not labelled Melding")
        area = areas[0]
        check(text_of(area) == message, "the text area holds another text")
        check("focused" in states(area), "the text does not have the focus")
        key(box, "ctrl+a")
        key(box, "ctrl+c")
        wait_for("Ctrl+A, Ctrl+C copies the message", lambda: clipboard() == message)
        # Escape closes it from the text, as Return does.
        key(box, "Escape")
        wait_for("the box closes", lambda: box not in visible_windows(MESSAGE_TITLE))
        print(f"ok: a few lines in a small box ({width}x{height}), centred; "
              "the copy is the message unbroken")

        message = "Error, geen productprijs: " + lines.rstrip("\n")
        box = wait_for("the second box appears", lambda: visible_windows(MESSAGE_TITLE))[0]
        check_centred_modal(window, box)
        _, _, width, height = geometry(box)
        check((width, height) == (screen_width // 2, screen_height // 2),
              f"300 lines get a box of {width}x{height}, not half the screen")
        dialog = wait_for("the second alert", lambda: scrollable_alert(app), 10)
        area = next(c for c in descendants(dialog) if c.getRole() == pyatspi.ROLE_TEXT)
        wait_for("the text has the focus", lambda: "focused" in states(area))
        text = area.queryText()
        check(text.caretOffset == 0, f"the caret starts at {text.caretOffset}")
        first_line = len(message.split("\n", 1)[0])
        for keys, caret in [("End", lambda at: at == first_line),
                            ("Home", lambda at: at == 0),
                            ("Next", lambda at: at > first_line),
                            ("ctrl+End", lambda at: at == text.characterCount),
                            ("ctrl+Home", lambda at: at == 0)]:
            key(box, keys)
            wait_for(f"{keys} moves the caret", lambda: caret(area.queryText().caretOffset))
        key(box, "Tab")
        ok = next(c for c in descendants(dialog) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        wait_for("Tab goes to OK", lambda: "focused" in states(ok))
        check(area.queryText().getNSelections() == 0, "Tab selects the text")
        key(box, "Return")
        wait_for("the box closes", lambda: box not in visible_windows(MESSAGE_TITLE))
        print(f"ok: 300 lines in half the screen ({width}x{height}); "
              "the reading keys move the caret")
        key(window, "alt+F4")
        check_ended(process)


def check_unreadable_receipt_path(velmarok, work, environment):
    """In a folder whose name is no UTF-8 and that holds no BON.TXT, the box
    names the path with a replacement mark for every byte that is no UTF-8.
    The platform's close key (Alt+F4 in openbox) ends the program."""
    folder, program = program_folder(work, b"bad\xe9\xffname", velmarok, receipt=None)
    with running(program, work, environment) as process:
        window = wait_for("the window appears", lambda: visible_windows(WINDOW_TITLE))[0]
        app = wait_for("Velmarok on the accessibility bus", lambda: application(process.pid))
        key(window, "Return")
        box = wait_for("the box appears", lambda: visible_windows(MESSAGE_TITLE))[0]
        path = (folder + b"/BON.TXT").decode("utf-8", "replace")
        check_box(app, window, box, "Kan BON.TXT niet lezen: " + path)
        key(box, "Return")
        wait_for("the box closes", lambda: box not in visible_windows(MESSAGE_TITLE))
        key(window, "alt+F4")
        check_ended(process)
        print("ok: the unreadable receipt's path shown with replacement marks")


def check_main_session(process, folders):
    """The main session: boxes, focus, typing, and the close button."""
    window = wait_for("the window appears", lambda: visible_windows(WINDOW_TITLE))[0]
    check_main_window(window)
    check_fixed_dialog(window, "the window", minimisable=True)
    print("ok: title bar, not resizable")

    app = wait_for("Velmarok on the accessibility bus", lambda: application(process.pid))
    form = wait_for("the window through AT-SPI", lambda: frame_of(app, WINDOW_TITLE))
    button, fields = check_screen_reader_view(form)
    print("ok: screen reader view")

    shipping = next(f for f in fields if f.name == "Verzendkosten:")
    # The button has the focus at start; Return presses it.
    key(window, "Return")
    closers = ["Return", "Escape", "click"]
    for message, closer in zip(MESSAGES, closers):
        box = wait_for(f"box for {message!r}", lambda: visible_windows(MESSAGE_TITLE))[0]
        dialog = check_box(app, window, box, message)
        # The window takes no input while the box is open.
        click(*centre(button))
        click(*centre(shipping))
        run("xdotool", "type", "5")
        check(text_of(shipping) == "", "the window took input under a box")
        check(visible_windows(MESSAGE_TITLE) == [box], "a second box opened")
        if closer == "click":
            ok = next(c for c in descendants(dialog) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            click(*centre(ok))
        else:
            key(box, closer)
        wait_for(f"the box closes with {closer}", lambda: box not in visible_windows(MESSAGE_TITLE))
        print(f"ok: box {message!r} closed with {closer}")
    wait_for("the focus returns to the window", lambda: active_window() == window)
    wait_for("the button has the focus again", lambda: "focused" in states(button))
    total = next(f for f in fields if f.name == "Totaalbedrag bon:")
    check(text_of(total) == "7,1", f"Text1 shows {text_of(total)!r}")
    print("ok: focus back on the window, total shown")

    # The keypad's decimal key types the decimal comma of nl_NL.
    click(*centre(shipping))
    run("xdotool", "key", "--delay", "50", "KP_4", "KP_Decimal", "KP_9", "KP_5")
    wait_for("the shipping costs are typed", lambda: text_of(shipping) == "4,95", 10)
    vat = next(f for f in fields if f.description == "BTW over de verzendkosten")
    check(text_of(vat) == "0,79", f"VAT on the shipping costs {text_of(vat)!r}")
    print("ok: keypad decimal key")

    x, y, width, _ = geometry(window)
    # openbox puts the close button at the right end of the title bar.
    _, right, top, _ = frame_extents(window)
    click(x + width + right - 12, y - top // 2)
    check_ended(process)
    folders.check()


def main(velmarok):
    work = tempfile.mkdtemp()
    folders = UntouchedFolders(work, velmarok)

    manager = start_window_manager()
    environment = dict(os.environ, LC_ALL="nl_NL.UTF-8", LANG="nl_NL.UTF-8",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    try:
        with running(folders.program, folders.cwd, environment) as process:
            check_main_session(process, folders)
        check_unreadable_receipt_path(velmarok, work, environment)
        check_press_under_a_box(velmarok, work, environment)
        check_typed_ahead(velmarok, work, environment)
        check_scrollable_boxes(velmarok, work, environment)
        print("PASS: window manager and screen reader session")
    finally:
        manager.terminate()
        shutil.rmtree(work)


if __name__ == "__main__":
    run_session(main)
