#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
"""What a blind learner hears: the Orca screen reader itself, on a round
played by keyboard, and what it said after each key, read from its log.

Orca runs with speech into a null sound device and says everything into its
debug log, one line a thing said. The log goes to a terminal of the test's
own, which Orca's Python writes a line at a time (to a file it writes in
blocks, and drops the last when it stops), so the test reads it as it is
said: each key waits for Orca to have finished with the one before, and
what it says up to the next key belongs to it. The round: Tab into the lake
list (the lake under the frame is named), into the regions, where Space
chooses the first, back to the list, Down answering the next lake wrongly,
the same region again, Space answering the lake that moved up under the
frame rightly, then "Изчисти". Space, not the arrows, chooses the region:
in a browser Orca takes the arrows for its own reading there.

    orca_test.py qt PATH-TO-crater-lakes
    orca_test.py chromium|firefox PATH-TO-PAGE.html

Run inside a session bus and a desktop of its own (dbus-run-session and
with-desktop.sh), which the accessibility bus comes with.
"""


import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty
from pathlib import Path

import pyatspi
from bus import pump_until
from gi.repository import GLib

# The keys of the round, each with what must be said after it and before
# the next key: a part of a line, or a Line said whole ("selected" is a part
# of "not selected").
class Line(str):
    pass


ROUND = [
    ("Tab", "Албано"),
    ("Tab", "Изчисти"),
    ("Tab", "Австралия и Океания"),
    ("space", Line("selected")),
    ("shift+Tab", "Изчисти"),
    ("shift+Tab", "Албано"),
    ("Down", "Грешка! Кратерното езеро Атитлан не е в Австралия и Океания."),
    ("Tab", "Изчисти"),
    ("Tab", "Австралия и Океания"),
    ("space", Line("selected")),
    ("shift+Tab", "Изчисти"),
    ("shift+Tab", "Блу Лейк"),
    ("space", "Вярно. Кратерното езеро Блу Лейк е в Австралия и Океания."),
    ("Tab", "Изчисти"),
    ("space", "Нов избор"),
]
# How long Orca may take to say it: on a busy machine of two cores its
# speech comes seconds late, but comes.
SAYING_TIME = 30


def heard(expected, said):
    if isinstance(expected, Line):
        return any(line.rstrip(".") == expected for line in said)
    return any(expected in line for line in said)


# "08:35:14.200376 - SPEECH OUTPUT: 'Албано.'{'established': False}"
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{'established'")


def on_the_bus(name):
    desktop = pyatspi.Registry.getDesktop(0)
    try:
        return any(app is not None and app.name == name for app in desktop)
    except GLib.GError:
        return False


def quiet_speech(home):
    """Speech for a machine with no sound device: to a null one, or Orca
    waits for ever on its first words."""
    config = home / ".config" / "speech-dispatcher"
    config.mkdir(parents=True)
    (config / "speechd.conf").write_text(
        'AudioOutputMethod "libao"\n'
        'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
        "DefaultModule espeak-ng\n")
    (home / ".libao").write_text("default_driver=null\n")


def program(kind, target, home):
    """The command that shows the quiz, and its environment."""
    env = dict(os.environ, HOME=str(home))
    if kind == "qt":
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        return [target], env
    url = Path(target).resolve().as_uri()
    profile = home / "profile"
    profile.mkdir()
    if kind == "chromium":
        command = [shutil.which("chromium"), "--force-renderer-accessibility",
                   "--disable-features=Translate", "--no-first-run", "--disable-sync",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-quic", f"--user-data-dir={profile}"]
        # Chromium's sandbox does not run as root; a learner's browser keeps it.
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        return command + [url], env
    # Firefox tells the accessibility bus only when asked to, and greets a
    # new profile with pages of its own unless told not to.
    env["GNOME_ACCESSIBILITY"] = "1"
    (profile / "user.js").write_text("".join(
        f'user_pref("{name}", {value});\n' for name, value in [
            ("browser.aboutwelcome.enabled", "false"),
            ("browser.shell.checkDefaultBrowser", "false"),
            ("browser.startup.homepage_override.mstone", '"ignore"'),
            ("datareporting.policy.dataSubmissionPolicyBypassNotification", "true"),
            ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
            ("browser.translations.automaticallyPopup", "false"),
        ]))
    return [shutil.which("firefox-esr") or shutil.which("firefox"), "--no-remote",
            "--profile", str(profile), url], env


class Log:
    """Orca's debug log as it is written, through a terminal: its lines, and
    when the last came."""

    def __init__(self, copy):
        self.master, self.terminal = os.openpty()
        tty.setraw(self.master)
        self.path = os.ttyname(self.terminal)
        self.lines = []
        self.last = time.monotonic()
        self.copy = copy
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.lock:
                for line in complete:
                    text = line.decode("utf-8", errors="replace").rstrip("\r")
                    self.lines.append(text)
                    self.copy.write(text + "\n")
                self.copy.flush()
                self.last = time.monotonic()

    def said(self, start=0, end=None):
        """What Orca said from line `start` on, up to line `end`."""
        with self.lock:
            found = [SPEECH.search(line) for line in self.lines[start:end]]
        return [m.group(1) for m in found if m]

    def size(self):
        with self.lock:
            return len(self.lines)

    def quiet_for(self, seconds):
        with self.lock:
            return time.monotonic() - self.last >= seconds

    def caught_up(self):
        """Whether Orca has taken every event it queued: on a busy machine
        it falls seconds behind the program, and is quiet meanwhile."""
        with self.lock:
            queued = sum("EVENT MANAGER: Queueing" in line for line in self.lines)
            taken = sum("EVENT MANAGER: Dequeued" in line for line in self.lines)
        return taken >= queued


def wait(predicate, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.05)
    return predicate()


def main():
    kind, target = sys.argv[1], sys.argv[2]
    failures = []
    work = Path(tempfile.mkdtemp(prefix="orca-test."))
    home = work / "home"
    home.mkdir()
    quiet_speech(home)
    copy = open(work / "orca.log", "w")
    log = Log(copy)
    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append(event.source)

    def box_focused():
        # Asked when needed: a browser may name a control after telling of its focus.
        for source in focused:
            try:
                if source.name == "Съобщения":
                    return True
            except GLib.GError:
                pass
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    orca_output = open(work / "orca.out", "w")
    orca = subprocess.Popen(["orca", "-d", "braille", f"--debug-file={log.path}"],
                            env=dict(os.environ, HOME=str(home)),
                            stdout=orca_output, stderr=subprocess.STDOUT)
    quiz = None
    try:
        if not pump_until(lambda: on_the_bus("orca") or orca.poll() is not None, 60) \
                or orca.poll() is not None:
            print(f"FAIL: Orca never came onto the accessibility bus (it ended: {orca.poll()});"
                  f" it said: {(work / 'orca.out').read_text(errors='replace')[-2000:]}")
            return 1
        command, env = program(kind, target, home)
        quiz = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        # The quiz is ready when its feedback box, the first control, has
        # the focus, and Orca has then taken every event and been quiet a
        # moment.
        if not pump_until(box_focused, 120):
            failures.append(f"the feedback box never had the focus; Orca said {log.said()}")
            return report(failures, work)
        wait(lambda: log.caught_up() and log.quiet_for(1.5), 60)
        # Each key once Orca has said what the one before must bring and
        # has then been quiet a moment; what it says up to the next key
        # belongs to it. The round stops at the first key that brought too
        # little, since the keys after it land elsewhere.
        steps = []
        for name, expected in ROUND:
            start = log.size()
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)
            steps.append(start)
            if not wait(lambda: heard(expected, log.said(start)), SAYING_TIME):
                break
            wait(lambda: log.caught_up() and log.quiet_for(0.7), 30)
        steps.append(log.size())
        for number, start in enumerate(steps[:-1]):
            key, expected = ROUND[number]
            said = log.said(start, steps[number + 1])
            print(f"{number + 1:2} {key:10} -> {said}")
            if not heard(expected, said):
                failures.append(
                    f"after {key} (step {number + 1}) Orca said {said}, not {expected!r}")
    finally:
        if quiz is not None:
            quiz.terminate()
            try:
                quiz.wait(10)
            except subprocess.TimeoutExpired:
                quiz.kill()
        orca.terminate()
        try:
            orca.wait(10)
        except subprocess.TimeoutExpired:
            orca.kill()

    return report(failures, work)


def report(failures, work):
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"Orca's log: {work / 'orca.log'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
