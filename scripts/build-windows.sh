#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, cross-builds the Windows program with MinGW-w64
# and prints where it is. The program needs no installation and no DLLs of
# its own beside it.
source "$(dirname "$0")/common.sh"

need_packages "${windows_build_packages[@]}"
build_dir="$project_root/build/windows"
build_in "$build_dir" --toolchain "$project_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
program="$build_dir/app/crater-lakes.exe"
[ -f "$program" ] || { say "the build left no $program"; exit 1; }
echo "The Windows program: $program"
