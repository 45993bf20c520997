#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds the quiz with its tests and runs them all.
source "$(dirname "$0")/common.sh"

need_packages "${build_packages[@]}" "${test_packages[@]}"
build_dir="$project_root/build/test"
build_in "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
