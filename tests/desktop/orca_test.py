#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
"""What a blind learner hears: the Orca screen reader itself, on a round
played by keyboard, and what it said after each key, read from its log.

Orca runs with speech into a null sound device and says everything into its
debug log, one line a thing said; it also says each key it hears, which
tells what was said after which key. The round: Tab into the lake list (the
lake under the frame is named), into the regions, where Space chooses the
first, back to the list, Down answering the next lake wrongly, the same
region again, Space answering the lake that moved up under the frame
rightly, then "Изчисти". Space, not the arrows, chooses the region: in a
browser Orca takes the arrows for its own reading there.

    orca_test.py qt PATH-TO-crater-lakes
    orca_test.py chromium|firefox PATH-TO-PAGE.html

Run inside a session bus and a desktop of its own (dbus-run-session and
with-desktop.sh), which the accessibility bus comes with.
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import pyatspi
from bus import pump_until
from gi.repository import GLib

# The keys of the round, each with what must be said after it, before the
# next key, if anything.
ROUND = [
    ("Tab", "Албано"),
    ("Tab", None),
    ("Tab", None),
    ("space", None),
    ("shift+Tab", None),
    ("shift+Tab", "Албано"),
    ("Down", "Грешка! Кратерното езеро Атитлан не е в Австралия и Океания."),
    ("Tab", None),
    ("Tab", None),
    ("space", None),
    ("shift+Tab", None),
    ("shift+Tab", "Блу Лейк"),
    ("space", "Вярно. Кратерното езеро Блу Лейк е в Австралия и Океания."),
    ("Tab", None),
    ("space", "Нов избор"),
]
# Orca writes its log through a buffer and drops what is in it when it
# stops: these keys after the round push the round's lines out.
FLUSH = ["Tab"] * 6

# "08:35:14.200376 - SPEECH OUTPUT: 'Албано.'{'established': False}"
SPEECH = re.compile(r"^(\d+):(\d+):(\d+\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{'established'")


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


def seconds_of_day(moment):
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


def said_after_keys(log, pressed):
    """What Orca said after each key, up to the next, by the times of day in
    its log and the times the keys were pressed: a list of lists of lines.
    Orca says only some keys aloud (Tab, Space, not the arrows), so the
    times tell the steps apart."""
    lines = []
    for line in log.splitlines():
        if m := SPEECH.search(line):
            hours, minutes, seconds, text = m.groups()
            lines.append((int(hours) * 3600 + int(minutes) * 60 + float(seconds), text))
    ends = pressed[1:] + [float("inf")]
    return [[text for at, text in lines if start <= at < end]
            for start, end in zip(pressed, ends)]


def main():
    kind, target = sys.argv[1], sys.argv[2]
    failures = []
    work = Path(tempfile.mkdtemp(prefix="orca-test."))
    home = work / "home"
    home.mkdir()
    quiet_speech(home)
    log = work / "orca.log"
    focused = []
    pressed = []  # when each key went, as seconds of the day

    def on_focus(event):
        if event.detail1:
            focused.append(event.source)

    def names_focused():
        # Asked when needed: a browser may name a control after telling of its focus.
        names = []
        for source in focused:
            try:
                names.append(source.name)
            except GLib.GError:
                names.append(None)
        return names

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    orca_output = open(work / "orca.out", "w")
    orca = subprocess.Popen(["orca", "-d", "braille", f"--debug-file={log}"],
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
        # The quiz is ready when its feedback box, the first control, has the focus.
        if not pump_until(lambda: "Съобщения" in names_focused(), 90):
            print(f"FAIL: the feedback box never had the focus; focused: {names_focused()}")
            return 1
        # Orca speaks what it is told in its own time: a key each moment, so
        # that what it says after one key comes before the next.
        time.sleep(2)
        # Longer after a key that must be answered aloud: on a busy machine
        # a browser tells of its live region, and Orca speaks, a while later.
        for name, expected in ROUND + [(key, None) for key in FLUSH]:
            pressed.append(seconds_of_day(datetime.datetime.now()))
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)
            pump_until(lambda: False, 3.0 if expected else 1.2)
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

    text = log.read_text(errors="replace") if log.exists() else ""
    segments = said_after_keys(text, pressed)
    for number, (key, expected) in enumerate(ROUND):
        said = segments[number] if number < len(segments) else []
        print(f"{number + 1:2} {key:10} -> {said}")
        if expected and not any(expected in line for line in said):
            failures.append(f"after {key} (step {number + 1}) Orca said {said}, not {expected!r}")
    if not any(SPEECH.search(line) for line in text.splitlines()):
        failures.append("Orca's log holds nothing it said")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"Orca's log: {log}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
