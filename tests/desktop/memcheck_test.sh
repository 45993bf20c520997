#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Starts the quiz under valgrind's memcheck on a virtual screen, plays a round
# with the mouse (every lake answered, then "Изчисти"), closes the window as a
# window manager does, and fails on any error whose stack passes through the
# program's own code. Errors that lie wholly inside system libraries are
# counted and listed, not failed on.
#   memcheck_test.sh PATH-TO-crater-lakes
# The round is checked on screen: the lake list is empty after it and full
# after the reset.
set -euo pipefail
quiz=$1
here=$(cd "$(dirname "$0")" && pwd)
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT

# It takes a minute or more; each step says so as it starts.
say() { echo "memcheck: $*"; }
say "starting the quiz under valgrind on a virtual screen"
"$here/with-desktop.sh" bash -c '
    set -eu
    say() { echo "memcheck: $*"; }
    # One report per process: a forked child writes its own.
    valgrind --tool=memcheck --xml=yes --xml-file="$2/%p.xml" --track-origins=yes \
        --num-callers=30 "$1" 2>/dev/null &
    quiz=$!
    echo "$quiz" >"$2/quiz.pid"
    window=$(timeout 120 xdotool search --sync --onlyvisible --pid "$quiz" | head -n 1)
    say "the window is up; playing a round with the mouse"
    xdotool windowactivate --sync "$window"
    sleep 2
    click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
    # Regions sit at x 28, y 62 + 20 k; the top lake at 329, 66; the button at 428, 180.
    for turn in $(seq 0 31); do
        click 28 $((62 + 20 * (turn % 7)))
        click 329 66
        if [ $((turn % 8)) -eq 7 ]; then
            say "$((turn + 1)) of 32 lakes answered"
        fi
    done
    say "waiting for the list to empty, then pressing Изчисти"
    # The lake list must be empty now, and full again after the button: the
    # share of light pixels inside its frame (the focus ring is dark) tells.
    # Under valgrind the quiz may still be
    # catching up with the clicks, so each look waits up to a minute.
    light() {
        xwd -silent -id "$window" | convert xwd:- -crop 170x80+292+62 -colorspace gray \
            -threshold 50% -format "%[fx:mean]" info:
    }
    until_light() {
        local share
        for _ in $(seq 120); do
            share=$(light)
            if awk -v s="$share" "BEGIN { exit !(s $1) }"; then
                break
            fi
            sleep 0.5
        done
        echo "$share"
    }
    empty=$(until_light "> 0.995")
    click 428 180
    full=$(until_light "< 0.98")
    echo "light share of the lake list: $empty after the round, $full after the reset"
    awk -v e="$empty" -v f="$full" "BEGIN { exit !(e > 0.995 && f < 0.98) }" \
        || { echo "FAIL: the round was not played through"; kill "$quiz"; exit 1; }
    say "closing the window"
    xdotool key --window "$window" alt+F4
    if ! timeout 120 tail --pid="$quiz" -f /dev/null; then
        echo "FAIL: the quiz did not end when its window was closed"
        kill "$quiz"
        exit 1
    fi
' _ "$quiz" "$reports"
report="$reports/$(cat "$reports/quiz.pid").xml"
say "reading valgrind's report"

/usr/bin/python3 - "$report" "$(basename "$quiz")" <<'PY'
import sys
import xml.etree.ElementTree as ET

report, binary = sys.argv[1], sys.argv[2]
root = ET.parse(report).getroot()
errors = root.findall("error")
ALLOCATORS = ("malloc", "calloc", "realloc", "operator new", "operator new[]", "memalign")


def ours(error):
    """Whether the error passes through the program's own code.

    main() is ours but stands under every event, so it does not count; a
    leak is ours only when our code made the allocation, and only when the
    block is truly lost (Qt and the system keep some memory until exit).
    """
    frames = error.findall("./stack/frame")
    kind = error.findtext("kind")
    if kind.startswith("Leak_"):
        if kind not in ("Leak_DefinitelyLost", "Leak_IndirectlyLost"):
            return False
        callers = [f for f in frames if not (f.findtext("fn") or "").startswith(ALLOCATORS)]
        return bool(callers) and binary in (callers[0].findtext("obj") or "")
    return any(binary in (f.findtext("obj") or "") and f.findtext("fn") != "main" for f in frames)


ours = [error for error in errors if ours(error)]
print(f"memcheck: {len(errors)} errors in all, {len(ours)} through {binary}'s own code")
for error in ours:
    print(" ", error.findtext("kind"), error.findtext("what") or error.findtext("./xwhat/text"))
    for frame in error.findall("./stack/frame")[:12]:
        print("    ", frame.findtext("fn"), frame.findtext("file") or frame.findtext("obj"),
              frame.findtext("line") or "")
kinds = {}
for error in errors:
    if error not in ours:
        kinds[error.findtext("kind")] = kinds.get(error.findtext("kind"), 0) + 1
for kind, count in sorted(kinds.items()):
    print(f"  in system libraries: {count} x {kind}")
if root.find("status/state") is None:
    sys.exit("FAIL: the report is incomplete")
sys.exit(1 if ours else 0)
PY
