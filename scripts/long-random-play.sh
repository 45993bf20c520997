#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The long random play: installs what is missing, builds the tests and plays
# ACTIONS random actions (default 1,000,000) against the reference model, for
# each seed given (default 20261218). Takes a few minutes per million.
#   scripts/long-random-play.sh [ACTIONS] [SEED,SEED...]
source "$(dirname "$0")/common.sh"

need_packages "${build_packages[@]}" "${test_packages[@]}"
build_dir="$project_root/build/test"
build_in "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
QT_QPA_PLATFORM=offscreen RANDOM_PLAY_ACTIONS="${1:-1000000}" RANDOM_PLAY_SEEDS="${2:-20261218}" \
    "$build_dir/tests/window/random_play_tests"
