#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds the quiz with its tests and runs them all,
# then builds them with the sanitizers and runs them again; alongside, builds
# the Windows program and runs its tests under Wine. The last line counts the
# tests of every run.
source "$(dirname "$0")/common.sh"

passed=0
failed=0
status=0
# Says what starts now, with the minutes and seconds since the start; from
# the clock, since a subshell counts its SECONDS from its own start.
started=$(date +%s)
phase() {
    local spent=$(($(date +%s) - started))
    say "[$(printf '%d:%02d' $((spent / 60)) $((spent % 60)))] $*"
}
# Adds the counts of the CTest run whose output is in the file given.
count_run() {
    local line
    line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
    if [ -z "$line" ]; then
        say "a CTest run reported no count"
        status=1
        return
    fi
    local failures total
    failures=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - failures))
    failed=$((failed + failures))
}
# Runs CTest with the arguments given and counts its tests.
run_ctest() {
    local log
    log=$(mktemp)
    ctest --output-on-failure "$@" | tee "$log" || status=1
    count_run "$log"
    rm -f "$log"
}

# What runs in the background, alongside the rest: stopped with all it
# started if this ends before it does, on a failed build say.
phases=()
stop_tree() {
    local child
    for child in $(pgrep -P "$1" || true); do
        stop_tree "$child"
    done
    kill "$1" 2>/dev/null || true
}
stop_phases() {
    local pid
    for pid in "${phases[@]}"; do
        # Only while it is still this shell's: a number can be taken again.
        if [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$$" ]; then
            stop_tree "$pid"
        fi
    done
}
trap stop_phases EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

need_packages "${build_packages[@]}" "${test_packages[@]}" \
    "${windows_build_packages[@]}" "${windows_test_packages[@]}"

# The Windows program and its tests under Wine take longest, and need little
# of the machine; they run alongside the rest, into a log of their own.
windows_log=$(mktemp)
windows_status=$(mktemp)
(
    set +e
    windows_dir="$project_root/build/windows-test"
    build_in "$windows_dir" --toolchain "$project_root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON &&
        phase "The Windows program is built; its tests start" &&
        ctest --test-dir "$windows_dir" --output-on-failure -j 3
    echo $? >"$windows_status"
) >"$windows_log" 2>&1 &
windows_pid=$!
phases+=("$windows_pid")
phase "The Windows program and its tests under Wine started, alongside the rest"

# The browser quiz, which the first run tests in headless Chromium too.
phase "Building the browser quiz"
"$project_root/scripts/build-web.sh"
need_packages chromium firefox-esr
# The web tests take their Node packages from the lock file with npm, which
# a Debian Node.js does not bring.
command -v npm >/dev/null 2>&1 || need_packages npm
use_test_node
web_page=$(ls "$project_root"/build/web/dist/crater-lakes-*.html)

build_dir="$project_root/build/test"
# A build folder made before the web tests takes the page too.
if [ -f "$build_dir/CMakeCache.txt" ]; then
    cmake "$build_dir" "-DCRATER_LAKES_WEB_HTML=$web_page" >/dev/null
fi
phase "Building the quiz and its tests"
build_in "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "-DCRATER_LAKES_WEB_HTML=$web_page"
# The same code again with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails its test. It is built beside the first run at a lower
# priority, since those tests wait on the browser and on Wine more than on
# the processor.
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
sanitized_dir="$project_root/build/sanitized"
sanitized_log=$(mktemp)
(
    renice -n 10 "$BASHPID" >/dev/null
    build_in "$sanitized_dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers"
) >"$sanitized_log" 2>&1 &
sanitized_pid=$!
phases+=("$sanitized_pid")
phase "Running the tests, and building with the sanitizers beside them"
run_ctest --test-dir "$build_dir" -j "$(nproc)" -LE memcheck
phase "Waiting for the build with the sanitizers"
sanitized_built=0
wait "$sanitized_pid" || sanitized_built=$?
tail -n 1 "$sanitized_log"

# memcheck aloud, into a log of its own that is shown when it is done: it
# takes a minute and says what it is doing. Beside it, the sanitized tests;
# the packaging checks need no second run, and memcheck does not mix with
# the sanitizers.
phase "Running memcheck, and the tests with the sanitizers beside it"
memcheck_log=$(mktemp)
ctest --test-dir "$build_dir" --output-on-failure -L memcheck --verbose >"$memcheck_log" 2>&1 &
memcheck_pid=$!
phases+=("$memcheck_pid")
if [ "$sanitized_built" -eq 0 ]; then
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_ctest --test-dir "$sanitized_dir" -j "$(nproc)" -LE 'packaging|memcheck'
else
    cat "$sanitized_log"
    say "The build with the sanitizers failed"
    status=1
fi
rm -f "$sanitized_log"
wait "$memcheck_pid" || status=1
echo "== memcheck"
cat "$memcheck_log"
count_run "$memcheck_log"
rm -f "$memcheck_log"

phase "Waiting for the Windows build and its tests under Wine"
wait "$windows_pid" || true
echo "== The Windows program, under Wine"
cat "$windows_log"
[ "$(cat "$windows_status" 2>/dev/null)" = 0 ] || status=1
count_run "$windows_log"
rm -f "$windows_log" "$windows_status"

[ "$failed" -eq 0 ] || status=1
phase "Done"
echo "Tests: $passed passed, $failed failed"
exit $status
