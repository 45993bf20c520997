#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds the quiz with its tests and runs them all,
# then builds them with the sanitizers and runs them again. The last line
# counts the tests of both runs.
source "$(dirname "$0")/common.sh"

passed=0
failed=0
status=0
# Runs CTest with the arguments given and adds its counts to the totals.
run_ctest() {
    local log
    log=$(mktemp)
    ctest --output-on-failure "$@" | tee "$log" || status=1
    local line
    line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    rm -f "$log"
    if [ -z "$line" ]; then
        say "CTest reported no count: $*"
        status=1
        return
    fi
    local failures total
    failures=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - failures))
    failed=$((failed + failures))
}

need_packages "${build_packages[@]}" "${test_packages[@]}"
build_dir="$project_root/build/test"
build_in "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
run_ctest --test-dir "$build_dir" -j "$(nproc)" -LE memcheck
# memcheck on its own and aloud: it takes a minute and says what it is doing.
run_ctest --test-dir "$build_dir" -L memcheck --verbose

# The same code again with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails its test. The packaging checks need no second run, and
# memcheck does not mix with the sanitizers.
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
sanitized_dir="$project_root/build/sanitized"
build_in "$sanitized_dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers"
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest --test-dir "$sanitized_dir" -j "$(nproc)" -LE 'packaging|memcheck'

[ "$failed" -eq 0 ] || status=1
echo "Tests: $passed passed, $failed failed"
exit $status
