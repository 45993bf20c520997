#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
"""The quiz as a screen reader meets it, through the accessibility bus (AT-SPI).

Starts the quiz, reads its tree of controls, then plays a whole round with
real key presses (xdotool), out of list order: the arrows walk the list with
no region chosen and each lake they reach is read out; then a region, and
Space answers the lake. Each verdict must reach screen readers at once,
wherever the focus is, as a notification that appears with the verdict as
its name.

    screen_reader_test.py PATH-TO-crater-lakes
"""

import os
import subprocess
import sys

import pyatspi
from bus import pump_until
from gi.repository import GLib

REGIONS = [
    "Австралия и Океания",
    "Азия",
    "Африка",
    "Европа",
    "Северна Америка",
    "Централна Америка и Карибите",
    "Южна Америка",
]

# Each lake with the index of its region, in the order of the list.
LAKES = [
    ("Албано", 3), ("Атитлан", 5), ("Блу Лейк", 0), ("Болсена", 3), ("Брачано", 3),
    ("Венчи", 2), ("Ирасу", 5), ("Катмаи", 4), ("Келуд", 1), ("Керид", 3),
    ("Котапеке", 5), ("Крейтър Лейк", 4), ("Куйкоча", 6), ("Курилско езеро", 1),
    ("Маникуаган", 4), ("Машу", 1), ("Медисин Лейк", 4), ("Неми", 3), ("Немрут", 1),
    ("Ниос", 2), ("Нюбъри", 4), ("Пинатубо", 1), ("Райско езеро", 1), ("Рано Кау", 6),
    ("Рано Рараку", 6), ("Руапеху", 0), ("Суфриер", 5), ("Таупо", 0), ("Тоба", 1),
    ("Товада", 1), ("Чикабал", 5), ("Шикоцу", 1),
]

failures = []
notifications = []  # (role, name) of every notification seen appearing


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def on_showing(event):
    source = event.source
    try:
        if event.detail1 and source.getRoleName() == "notification":
            notifications.append((source.getRoleName(), source.name))
    except Exception:  # the source may be gone already
        pass


def find(node, predicate):
    if predicate(node):
        return node
    for child in node:
        if child is None:
            continue
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


focus = {"node": None, "changes": 0}


def on_focus(event):
    if event.detail1:
        focus["node"] = event.source
        focus["changes"] += 1


def has_focus_state(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def focused_in_tree(app):
    """The control that says it has the focus, asked of the tree itself. Qt
    marks the list's current row focused even while the list is not, so a
    row counts only inside a focused list."""
    try:
        # The rows are left out of the walk, which keeps it short on a busy bus.
        node = next((n for n in iter_tree(app) if has_focus_state(n)), None)
        if node is not None and node.getRoleName() == "list":
            return next((row for row in node if row is not None and has_focus_state(row)), node)
        return node
    except GLib.GError:
        # The bus gave no answer in time; the callers ask again.
        return None


def focused(app):
    if focus["node"] is not None:
        try:
            focus["node"].getRoleName()
        except GLib.GError:
            # A row that was answered and is gone: the tree knows better.
            focus["node"] = None
    if focus["node"] is None:
        focus["node"] = focused_in_tree(app)
    return focus["node"]


def describe(node):
    if node is None:
        return "nothing"
    try:
        return f"{node.getRoleName()} '{node.name}'"
    except GLib.GError:
        return "a control the bus gave no answer for"


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def focus_on(app, role, name, keys):
    """Presses `keys` until the control (role, name) has the focus; for the
    lake list, the list itself or one of its rows."""
    for _ in range(12):
        node = focused(app)
        if role == "list" and in_list(node):
            return True
        if node is not None and node.getRoleName() == role and node.name == name:
            return True
        step(app, keys)
    return check(False, f"the focus never reached {role} '{name}', but {describe(focused(app))}")


def region_with_focus(app):
    """The index of the region whose button has the focus, or None. On a busy
    bus a control that has just been told may not have its name yet, so the
    tree is asked again for a while."""
    def named():
        node = focused(app)
        if node is None or node.name not in REGIONS:
            node = focus["node"] = focused_in_tree(app)
        return node is not None and node.name in REGIONS and node

    node = pump_until(named, 5.0)
    return REGIONS.index(node.name) if node else None


def choose_region(app, region):
    for _ in range(12):
        node = focused(app)
        if node is None or node.getRoleName() != "radio button":
            # On a busy bus the event may lag behind the focus: the tree tells.
            node = focused_in_tree(app)
        if node is not None and node.getRoleName() == "radio button":
            break
        step(app, "Tab")
    else:
        return check(False, "Tab never reached the regions")
    while (at := region_with_focus(app)) != region:
        if at is None:
            return check(False, f"the focus left the regions for {describe(focused(app))}")
        if not step(app, "Down" if at < region else "Up"):
            return check(False, f"the arrows stopped at {REGIONS[at]}")
    key("space")
    return True


def step(app, keys):
    """Presses keys and waits for the focus to move: told by an event, or,
    where none comes within a second, seen in the tree."""
    changes = focus["changes"]
    before = describe(focused_in_tree(app))
    key(keys)
    if pump_until(lambda: focus["changes"] > changes, 1.0):
        return True

    def moved():
        node = focused_in_tree(app)
        if node is not None and describe(node) != before:
            focus["node"] = node
            return True
        return focus["changes"] > changes

    return pump_until(moved, 4.0)


def read_tree(app):
    window = app[0]
    check(window.name == "География - угаснали вулкани, езера", f"window name {window.name!r}")
    names = {}
    for node in [window] + [n for n in iter_tree(window)]:
        names.setdefault(node.getRoleName(), []).append(node.name)

    check(names.get("radio button") == REGIONS, f"radio buttons {names.get('radio button')}")
    check(names.get("push button") == ["Изчисти"], f"buttons {names.get('push button')}")
    check(names.get("label") == ["География - региони, кратерни езера", "Имена на кратерни езера"],
          f"labels {names.get('label')}")
    check("Регион" in names.get("panel", []), f"panels {names.get('panel')}")
    check(names.get("list") == ["Имена на кратерни езера"], f"lists {names.get('list')}")
    check(names.get("text") == ["Съобщения"], f"text boxes {names.get('text')}")

    lake_list = find(window, lambda n: n.getRoleName() == "list")
    rows = [lake_list[i].name for i in range(lake_list.childCount)]
    check(rows == [name for name, _ in LAKES], f"rows {rows}")
    return lake_list


def iter_tree(node):
    for child in node:
        if child is None or child.getRoleName() == "list item":
            continue
        yield child
        yield from iter_tree(child)


def spoken_since(count):
    """The first notification with a text after the first `count`."""
    return next((shown for shown in notifications[count:] if shown[1]), None)


def verdict(lake, region, right):
    if right:
        return f"Вярно. Кратерното езеро {lake} е в {REGIONS[region]}."
    return f"Грешка! Кратерното езеро {lake} не е в {REGIONS[region]}."


def in_list(node):
    try:
        return node is not None and node.getRoleName() in ("list", "list item")
    except GLib.GError:  # a row answered and gone
        return False


def walk_to(app, rows, caret, target):
    """Moves the list's focus frame from row `caret` to row `target` with no
    region chosen: each lake the focus reaches is read out, and nothing is
    answered."""
    if target == caret:
        keys = []
    elif target == 0:
        keys = ["Home"]
    elif target == len(rows) - 1:
        keys = ["End"]
    else:
        keys = ["Down" if target > caret else "Up"] * abs(target - caret)
    for name in keys:
        if not step(app, name):
            return check(False, f"{name} did not move the focus towards {rows[target]}")
    node = focused(app)
    return check(node.getRoleName() == "list item" and node.name == rows[target],
                 f"the focus is on {node.getRoleName()} {node.name!r}, not {rows[target]!r}")


def play_round(app, lake_list):
    # The feedback box has the focus at the start; Tab leads to the list.
    # Asked of the tree, not of the focus events so far: on a busy machine
    # the window's own activation may be told after the box's focus.
    node = pump_until(lambda: (n := focused_in_tree(app)) is not None and n.name == "Съобщения"
                      and n, 20.0)
    if not check(node, "the feedback box has the first focus, not "
                 + describe(focused_in_tree(app))):
        return
    focus["node"] = node

    home = dict(LAKES)
    rows = [name for name, _ in LAKES]
    caret = 0
    for turn in range(len(LAKES)):
        # Out of list order: the last lake, the first, then three rows on each time.
        target = [len(rows) - 1, 0][turn] if turn < 2 else (caret + 3) % len(rows)
        lake = rows[target]
        right = turn % 3 != 1
        region = home[lake] if right else (home[lake] + 1) % len(REGIONS)

        # In the list, the arrows walk to the lake with no region chosen.
        focus_on(app, "list", "Имена на кратерни езера", "Tab")
        if not walk_to(app, rows, caret, target):
            return
        check(lake_list.childCount == len(rows), f"walking to {lake} answered nothing")

        # Into the region group with Tab, to the region with the arrows, and
        # Space chooses it.
        if not choose_region(app, region):
            return

        # Back to the list, where the focus frame waited; Space answers its lake.
        focus_on(app, "list", "Имена на кратерни езера", "shift+Tab")
        before = len(notifications)
        key("space")

        expected = verdict(lake, region, right)
        heard = pump_until(lambda: spoken_since(before))
        if not check(heard and heard[1] == expected,
                     f"{lake}: heard {heard!r}, expected {expected!r}"):
            return
        # The answered row is gone: the focus is asked of the tree.
        check(pump_until(lambda: in_list(focused_in_tree(app)), 5.0),
              f"{lake}: the focus left the list")
        rows.pop(target)
        caret = min(target, len(rows) - 1)
        check(pump_until(lambda: lake_list.childCount == len(rows)), f"{lake} left the list")

    # Every lake answered: the reset button brings them back.
    focus_on(app, "push button", "Изчисти", "Tab")
    before = len(notifications)
    key("space")
    heard = pump_until(lambda: spoken_since(before))
    check(heard == ("notification", "Нов избор"), f"after the reset: {heard!r}")
    check(pump_until(lambda: lake_list.childCount == len(LAKES)), "all lakes are back")


def main():
    quiz = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # Listening before the quiz starts: a program asks the bus at its start
    # which events anyone listens to, and on a busy machine may not hear of
    # a listener that came just after, and then tell no focus at all.
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    process = subprocess.Popen([quiz], env=env)
    try:
        app = pump_until(lambda: find_application(process.pid), 20.0)
        if not check(app is not None, "the quiz appears on the accessibility bus"):
            return 1
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                 str(process.pid)], capture_output=True, text=True,
                                timeout=20).stdout.split()
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=True, timeout=20)
        # Keys go to the active window: none is pressed before it is the quiz's.
        active = pump_until(lambda: subprocess.run(
            ["xdotool", "getactivewindow"], capture_output=True, text=True,
            timeout=10).stdout.split() == window[:1], 20.0)
        if not check(active, "the quiz's window became the active window"):
            return 1

        lake_list = read_tree(app)
        play_round(app, lake_list)
    finally:
        process.terminate()
        process.wait(10)

    print(f"{len(notifications)} verdicts heard; {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
