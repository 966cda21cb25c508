#!/usr/bin/python3
"""The window as a real screen reader speaks it: Orca on the session's
accessibility bus, under the openbox window manager, with the program
driven by keys. Started by desktop_session.sh.

Tabbing round the window, Orca says each field's caption, and for the three
VAT fields also whose VAT they hold; each box says its text, and the box
of a message too long for a normal box (a scrollable one) its first line
as it opens and the next on Down, never the whole message at once; after the
evaluation the button tells the total, and each amount is said exactly as
its field shows it. Orca's debug
log gives every utterance as a "SPEECH OUTPUT" line.

Orca runs without a speech server: with one and no sound device it waits
at its first utterance. It is not started with --replace, which ends every
other Orca of the user (a developer's own screen reader among them), and
does not refuse to run beside one either.

usage: screen_reader.py VELMAROK
"""

import json
import os
import re
import shutil
import subprocess
import tempfile

from accessibility import (BUTTON_CAPTION, VAT_NAME, WINDOW_TITLE, Failure, check, check_ended,
                           program_folder, run_session, running, wait_for)
from desktop_session import key, start_window_manager, visible_windows

# A name of 400 letters does not fit a normal box.
LONG_NAME = "Verlengsnoer" * 33 + "Kabel"
RECEIPT = (b" 2 Kabel 1,50 3,10\r\n 2 " + LONG_NAME.encode() + b"\r\n"
           b" 3 Stekker 4,15 12,45\r\n")
BOX_TEXTS = ["Fout berekening! 3 <> 3,1", "Error, geen productprijs: " + LONG_NAME]
# What Orca says once the press is done, the focus still on the button.
TOTAL_ANNOUNCEMENT = "Totaalbedrag bon: 15,55"
# What Tab from the button says after the evaluation: a field that Tab enters
# has its text selected, which is said after its caption. Two decimals each,
# so that a last digit left out is heard.
VALUES_IN_TAB_ORDER = [
    ["Gekregen korting:"],
    ["Verzendkosten:"],
    [VAT_NAME],
    ["Te betalen:", "18,04 selected"],
    [VAT_NAME, "2,49 selected"],
    [VAT_NAME],
    [BUTTON_CAPTION],
]

# What Tab from the button says, field by field in the focus order, and
# back on the button.
TAB_ORDER = [
    ["Gekregen korting:"],
    ["Verzendkosten:"],
    [VAT_NAME, "BTW over de gekregen korting"],
    ["Te betalen:"],
    [VAT_NAME, "BTW over het totaalbedrag van de bon"],
    [VAT_NAME, "BTW over de verzendkosten"],
    [BUTTON_CAPTION],
]

# Orca's own start, beside any other Orca of the user: it neither ends one
# (as --replace does) nor gives way to one, and keeps its process name. Its
# debug log is written line by line, to be read while it runs.
ORCA = """
import builtins, importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
orca = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(orca)
orca.otherOrcas = lambda: []
orca.setProcessName = lambda name: False
orca.open = lambda path, mode="r": builtins.open(path, mode, buffering=1)
sys.exit(orca.main())
"""


class Speech:
    """What Orca has said, read from its debug log."""

    def __init__(self, log):
        self.log = log
        self.heard = 0

    def utterances(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8", errors="replace") as file:
            return re.findall(r"SPEECH OUTPUT: '(.*)'", file.read())

    def hear(self, *texts, seconds=15):
        """Waits until Orca has said each of texts, in that order, since what
        was last heard; what it said in between is passed over."""
        for text in texts:
            def said():
                spoken = self.utterances()
                for at in range(self.heard, len(spoken)):
                    if text in spoken[at]:
                        self.heard = at + 1
                        return True
                return False
            try:
                wait_for(f"Orca says {text[:80]!r}", said, seconds)
            except Failure as failure:
                raise Failure(f"{failure}; it said {self.utterances()[self.heard:]}") from None


def spoken_text(utterance):
    """An utterance as Orca's log gives it, without the full stop that Orca
    puts after it and the voice that follows."""
    return re.sub(r"\.?'\{'established.*$", "", utterance)


def check_scrollable_box_speech(box, speech, message):
    """The scrollable box says its message once as it opens: the alert, the
    text area's label, and the line where the caret is, the first; Down
    says the next line, which continues the message."""
    speech.hear("alert Velmarok", "Melding")
    start = speech.heard

    def line_after(at, what):
        def said():
            for index in range(at, len(speech.utterances())):
                text = spoken_text(speech.utterances()[index])
                if text and what(text):
                    return index, text
            return None
        try:
            return wait_for("Orca says a line of the message", said, 15)
        except Failure as failure:
            raise Failure(f"{failure}; it said {speech.utterances()[at:]}") from None

    at, first = line_after(start, lambda text: message.startswith(text))
    check(first.startswith("Error, geen productprijs: ") and len(first) < len(message),
          f"the box opens saying {first!r}")
    key(box, "Down")
    _, second = line_after(at + 1, lambda text: message[len(first):].startswith(text))
    check(len(second) > 0, "Down says no line")
    whole = [said for said in speech.utterances()[start:] if message in said]
    check(not whole, f"Orca says the whole message {len(whole)} times at once")
    key(box, "Return")
    wait_for("the box closes", lambda: box not in visible_windows("Velmarok"))
    print(f"ok: the scrollable box says its first line once, Down the next: {second[:30]!r}…")


def start_orca(work):
    prefs = os.path.join(work, "orca")
    os.mkdir(prefs)
    # No speech server: Orca still logs what it would say.
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as file:
        json.dump({"general": {"speechServerFactory": ""},
                   "profiles": {"default": {"profile": ["Default", "default"]}},
                   "pronunciations": {}, "keybindings": {}}, file)
    log = os.path.join(work, "orca.log")
    orca = subprocess.Popen(["/usr/bin/python3", "-c", ORCA, "--debug", f"--debug-file={log}",
                             f"--user-prefs={prefs}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    speech = Speech(log)
    speech.hear("Screen reader on")
    return orca, speech


def check_speech(process, speech):
    """Tabbing says every field, and every box says its text."""
    window = wait_for("the window appears", lambda: visible_windows(WINDOW_TITLE))[0]
    speech.hear(WINDOW_TITLE, BUTTON_CAPTION)
    for said in TAB_ORDER:
        key(window, "Tab")
        speech.hear(*said)
    print("ok: Tab says each field's caption and the VAT fields' descriptions")

    key(window, "Return")
    box = wait_for("a box", lambda: visible_windows("Velmarok"))[0]
    speech.hear(BOX_TEXTS[0])
    key(box, "Return")
    wait_for("the box closes", lambda: box not in visible_windows("Velmarok"))
    print(f"ok: the box says {BOX_TEXTS[0]!r}")
    box = wait_for("the scrollable box", lambda: visible_windows("Velmarok"))[0]
    check_scrollable_box_speech(box, speech, BOX_TEXTS[1])
    # A message box is laid out unseen before it is shown: Orca hears of
    # the box that is seen only.
    alerts = [said for said in speech.utterances() if said.startswith("alert Velmarok")]
    check(len(alerts) == len(BOX_TEXTS), f"each box is announced once, not {alerts}")
    print("ok: each box announced once")

    speech.hear(TOTAL_ANNOUNCEMENT)
    print("ok: the button tells the total once the press is done")

    for said in VALUES_IN_TAB_ORDER:
        key(window, "Tab")
        speech.hear(*said)
    print("ok: Tab says every amount as its field shows it")

    key(window, "alt+F4")
    check_ended(process)
    print("PASS: Orca speaks the window and its boxes")


def main(velmarok):
    work = tempfile.mkdtemp()
    _, program = program_folder(work, "program", velmarok, RECEIPT)

    manager = start_window_manager()
    orca, speech = start_orca(work)
    # In a sanitized build, allocations are traced through Qt's own frames,
    # where the suppression of the accessibility bridge's key events looks.
    sanitizer = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "fast_unwind_on_malloc=0"]))
    environment = dict(os.environ, LC_ALL="nl_NL.UTF-8", LANG="nl_NL.UTF-8",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ASAN_OPTIONS=sanitizer)
    try:
        with running(program, work, environment) as process:
            check_speech(process, speech)
    finally:
        orca.terminate()
        try:
            orca.wait(timeout=20)
        except subprocess.TimeoutExpired:
            # Orca sometimes hangs on its way out; what it said is logged.
            orca.kill()
            orca.wait()
        manager.terminate()
        shutil.rmtree(work)


if __name__ == "__main__":
    run_session(main)
