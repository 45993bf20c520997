#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds the benchmarks and runs them:
#  1. start-up time and peak memory of the quiz against a bare Qt window, on
#     a virtual screen, RUNS starts of each by turns (default 100); only the
#     ratios of one run mean anything on a shared machine;
#  2. the time of one answer, through the in-memory board and the real window;
#  3. the start of the Windows program under Wine against two Win32
#     yardsticks, RUNS rounds, by bench/win32-run.sh;
#  4. the start of the browser quiz against a bare page, in headless
#     Chromium, RUNS pairs, by bench/web-run.sh.
#   bench/run.sh [RUNS]
#   bench/run.sh --windows-only [RUNS]
#   bench/run.sh --web-only [RUNS]
source "$(dirname "$0")/../scripts/common.sh"

if [ "${1:-}" = --windows-only ]; then
    exec "$project_root/bench/win32-run.sh" "${@:2}"
fi
if [ "${1:-}" = --web-only ]; then
    exec "$project_root/bench/web-run.sh" "${@:2}"
fi
runs=${1:-100}
need_packages "${build_packages[@]}" libx11-dev libxdamage-dev libbenchmark-dev \
    xvfb xauth x11-utils dbus
build_dir="$project_root/build/bench"
build_in "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCRATER_LAKES_BENCH=ON \
    >/dev/null

# A bare X server without a window manager, and a session bus, as a desktop has.
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -f "$numbers"' EXIT
wait_for test -s "$numbers" || { say "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$numbers")"
wait_for xdpyinfo || { say "Xvfb did not answer"; exit 1; }
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

echo "== Start-up, $runs starts each: A = the quiz, B = a bare Qt window with one label"
dbus-run-session -- "$build_dir/bench/startup_harness" "$runs" \
    "$build_dir/app/crater-lakes" "$build_dir/bench/startup_baseline" 2>/dev/null \
    | tee "$build_dir/startup.txt"
time_ratio=$(awk '/start-up time ratio/ {print $NF}' "$build_dir/startup.txt")
memory_ratio=$(awk '/peak memory ratio/ {print $NF}' "$build_dir/startup.txt")
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t ? "within" : "over") }'; }
echo "time $time_ratio: $(verdict "$time_ratio" 1.10) the target of 1.10"
echo "memory $memory_ratio: $(verdict "$memory_ratio" 1.05) the target of 1.05"

echo
echo "== One round: 32 answers and a reset"
"$build_dir/bench/round_bench" --benchmark_counters_tabular=true

echo
"$project_root/bench/win32-run.sh" "$runs"

echo
"$project_root/bench/web-run.sh" "$runs"
