"""What the sessions with the real program share: the window's names as a
screen reader meets them, and small helpers to find and read the program
through the accessibility stack (AT-SPI). Imported by desktop_session.py,
screen_reader.py and wayland_session.py.
"""

import contextlib
import hashlib
import os
import shutil
import subprocess
import sys
import time

import pyatspi

WINDOW_TITLE = "Velmarok bon calculator"
MESSAGE_TITLE = "Velmarok"
BUTTON_CAPTION = "Open BON.TXT en bepaal het totaal!"

# Three doubtful lines give three boxes; the total is 7,1, its VAT 1,14.
RECEIPT = b" 2 Kabel 1,50 3,10\r\n 2 Kabel\r\n 1 Lamp 4,95 4,00\r\n"
MESSAGES = [
    "Fout berekening! 3 <> 3,1",
    "Error, geen productprijs: Kabel",
    "Fout berekening! 4,95 <> 4",
]

# The captions that name the fields; the three VAT fields share a fourth.
FIELD_NAMES = ["Totaalbedrag bon:", "Verzendkosten:", "Gekregen korting:", "Te betalen:"]
VAT_NAME = "BTW (Mw.St.) 16%:"
VAT_DESCRIPTIONS = [
    "BTW over het totaalbedrag van de bon",
    "BTW over de verzendkosten",
    "BTW over de gekregen korting",
]


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(what, probe, seconds=20):
    """Polls probe until it gives a true value, which it returns."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what} (waited {seconds} s)")
        time.sleep(0.05)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=20).stdout


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application(pid):
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == "Velmarok" \
                and candidate.get_process_id() == pid:
            return candidate
    return None


def frame_of(app, title):
    for child in app:
        if child is not None and child.name == title:
            return child
    return None


def dialog_reading(app, message):
    """The open box whose label reads message; a box just closed may still be
    listed for a moment, and its parts no longer answer."""
    for child in app:
        try:
            if child is not None and child.name == MESSAGE_TITLE and message in [
                    c.name for c in descendants(child) if c.getRole() == pyatspi.ROLE_LABEL]:
                return child
        except Exception:  # noqa: BLE001 - a defunct object raises what its binding likes
            continue
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def snapshot(folder):
    entries = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as file:
            digest = hashlib.sha256(file.read()).hexdigest()
        entries[name] = (digest, os.stat(path).st_mtime_ns)
    return entries


def check_screen_reader_view(form, active=True):
    """The names and descriptions the window's controls give; in an active
    window (one that has the keyboard) the button has the focus."""
    controls = list(descendants(form))
    buttons = [c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check([b.name for b in buttons] == [BUTTON_CAPTION], f"buttons {[b.name for b in buttons]}")
    if active:
        check("focused" in states(buttons[0]), "the button has not the focus at start")
    fields = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT]
    names = sorted(f.name for f in fields)
    check(names == sorted(FIELD_NAMES + [VAT_NAME] * 3), f"field names {names}")
    total = next(f for f in fields if f.name == "Totaalbedrag bon:")
    check("enabled" not in states(total) and "focusable" not in states(total),
          f"Text1 is {states(total)}")
    vat = sorted(f.description for f in fields if f.name == VAT_NAME)
    check(vat == sorted(VAT_DESCRIPTIONS), f"VAT descriptions {vat}")
    for field in fields:
        if field.name != VAT_NAME:
            check(field.description == "", f"{field.name} described as {field.description}")
    return buttons[0], fields


def program_folder(work, name, velmarok, receipt=RECEIPT):
    """A folder of its own under work with a copy of the program and, beside
    it, BON.TXT holding receipt (none when receipt is None). Gives the folder
    and the program's path as bytes, so that a name may be no UTF-8."""
    folder = os.path.join(os.fsencode(work), os.fsencode(name))
    os.mkdir(folder)
    program = os.path.join(folder, b"Velmarok")
    shutil.copy(velmarok, program)
    if receipt is not None:
        with open(os.path.join(folder, b"BON.TXT"), "wb") as file:
            file.write(receipt)
    return folder, program


class UntouchedFolders:
    """The program in a folder of its own under work, with the sample
    receipt, and an empty working folder beside it; check() says that the
    program has written nothing into either."""

    def __init__(self, work, velmarok):
        self.folder, self.program = program_folder(work, "program", velmarok)
        self.cwd = os.path.join(work, "cwd")
        os.mkdir(self.cwd)
        self.before = snapshot(self.folder)

    def check(self):
        check(snapshot(self.folder) == self.before, "files beside the program changed")
        check(os.listdir(self.cwd) == [], "files appeared in the working directory")


@contextlib.contextmanager
def running(program, cwd, environment, **popen):
    """The program started from cwd, killed on the way out if it still runs."""
    process = subprocess.Popen([program], cwd=cwd, env=environment, **popen)
    try:
        yield process
    finally:
        if process.poll() is None:
            process.kill()


def check_ended(process, status=0):
    """The program ends by itself, with status."""
    ended = process.wait(timeout=20)
    check(ended == status, f"exit status {ended}")


def run_session(main):
    """Runs main(*arguments) and turns a failure into one line and status 1."""
    try:
        main(*sys.argv[1:])
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
