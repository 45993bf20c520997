#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, cross-builds the Windows program and the Win32
# yardsticks in build/windows-bench, and times their starts under Wine on a
# virtual screen, RUNS rounds (default 100) of three starts by turns:
#   A  the quiz, as its packages ship it (stripped)
#   B  a bare Win32 window of the same size and style with one label
#   C  the same window with the quiz's standard controls made and filled by
#      hand, with the quiz's manifest
# Each start is timed from exec to the settled first paint of its own window,
# with its peak resident memory and the number of separate screen updates of
# that paint. Only the ratios of one run mean anything on a shared machine.
#
# With --cold, each start is a cold one, as a teacher's first double-click
# is: no Wine server and no desktop process before it, RUNS rounds (default
# 40) of A and B only.
#   bench/win32-run.sh [--cold] [RUNS]
source "$(dirname "$0")/../scripts/common.sh"

cold=0
if [ "${1:-}" = --cold ]; then
    cold=1
    shift
fi
runs=${1:-$((cold ? 40 : 100))}
need_packages "${windows_build_packages[@]}" build-essential libx11-dev libxdamage-dev \
    wine wine64 fonts-liberation2 xvfb xauth x11-utils
build_dir="$project_root/build/windows-bench"
build_in "$build_dir" --toolchain "$project_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCRATER_LAKES_BENCH=ON >/dev/null
# The harness is a Linux program, so it is no part of the cross-build.
cc -O2 -Wall -Wextra -Wpedantic -o "$build_dir/startup_harness" "$project_root/bench/startup.c" \
    -lX11 -lXdamage
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
quiz="$build_dir/dist/crater-lakes-$version.exe"
bare="$build_dir/bench/win32_bare.exe"
controls="$build_dir/bench/win32_controls.exe"

# Wine as scripts/wine-run.sh sets it up, in a prefix of the build tree's own.
export WINEPREFIX="$build_dir/wine-prefix"
export WINEDEBUG=-all
export LC_ALL=C.UTF-8
export WINEDLLOVERRIDES=mscoree,mshtml=
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        timeout 300 wine wineboot --init >/dev/null 2>&1
        timeout 60 wineserver -w
    fi
) 9>"$WINEPREFIX.lock"

numbers=$(mktemp)
xvfb_pid=
keeper_pid=
finish() {
    [ -z "$keeper_pid" ] || kill "$keeper_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$numbers"
}
trap finish EXIT

# A bare X server without a window manager, as for the Qt benchmark.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
xvfb_pid=$!
wait_for test -s "$numbers" || { say "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$numbers")"
wait_for xdpyinfo || { say "Xvfb did not answer"; exit 1; }

result="$build_dir/win32-startup.txt"
ratio() { awk -v what="$1" -v pair="$2" 'index($0, what " ratio " pair) {print $NF}' "$result"; }
updates() { awk -v p="$1" '$1 == p && NF == 7 {print $6}' "$result"; }

if [ "$cold" -eq 1 ]; then
    echo "== Cold start-up under Wine, $runs rounds: A = the quiz, B = a bare Win32 window with"
    echo "   one label; before each start the Wine server, and the desktop with it, is ended"
    result="$build_dir/win32-cold-startup.txt"
    "$build_dir/startup_harness" --own-window --wrapper wine \
        --before 'wineserver -k 2>/dev/null; wineserver -w' --warm-up 1 "$runs" \
        "$quiz" "$bare" | tee "$result"
    echo
    echo "quiz / bare window, cold: time $(ratio "start-up time" A/B), memory $(ratio "peak memory" A/B)"
    exit 0
fi

# One Wine server and one desktop process for the whole run: each would
# otherwise end soon after the last program, and the start after that would
# pay for a new one.
wineserver -p
wine "$build_dir/bench/win32_keeper.exe" &
keeper_pid=$!

echo "== Start-up under Wine, $runs rounds: A = the quiz, B = a bare Win32 window with one"
echo "   label, C = the quiz's standard controls made by hand"
"$build_dir/startup_harness" --own-window --wrapper wine --warm-up 2 "$runs" \
    "$quiz" "$bare" "$controls" | tee "$result"
kill -0 "$keeper_pid" 2>/dev/null || { say "the desktop keeper ended during the run"; exit 1; }

echo
echo "quiz / bare window:       time $(ratio "start-up time" A/B), memory $(ratio "peak memory" A/B)"
echo "quiz / standard controls: time $(ratio "start-up time" A/C), memory $(ratio "peak memory" A/C)"
echo "screen updates of the first paint (median): quiz $(updates A), standard controls $(updates C)"
