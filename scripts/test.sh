#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds the quiz with its tests and runs them all,
# then builds them with the sanitizers and runs them again.
source "$(dirname "$0")/common.sh"

need_packages "${build_packages[@]}" "${test_packages[@]}"
build_dir="$project_root/build/test"
build_in "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"

# The same code again with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails its test. The packaging checks need no second run, and
# memcheck does not mix with the sanitizers.
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
sanitized_dir="$project_root/build/sanitized"
build_in "$sanitized_dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers"
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitized_dir" --output-on-failure -j "$(nproc)" -LE 'packaging|memcheck'
