#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing and builds the quiz for the browser with
# emscripten: build/web/dist/crater-lakes-VERSION.html, one file with the
# program inside, and its SHA256SUMS beside it. Extra arguments go to the
# first configure.
source "$(dirname "$0")/common.sh"

# emscripten brings clang and binaryen; Debian's comes with its system
# libraries built.
need_packages cmake ninja-build emscripten binaryen
# Node.js may come from elsewhere than Debian, with npm inside it; only a
# missing one is installed.
command -v node >/dev/null 2>&1 || need_packages nodejs

# Debian's emscripten keeps its JavaScript tools' modules (acorn) where
# Debian's node looks, which another node does not.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
web_dir="$project_root/build/web"

if [ ! -f "$web_dir/CMakeCache.txt" ]; then
    emcmake cmake -S "$project_root" -B "$web_dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
fi
cmake --build "$web_dir"

dist="$web_dir/dist"
(cd "$dist" && sha256sum -- *.html >SHA256SUMS)
for page in "$dist"/*.html; do
    say "$page: $(stat -c %s "$page") bytes"
done
