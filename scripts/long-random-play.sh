#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The long random play: installs what is missing, builds the test in a folder
# of its own and plays ACTIONS random actions (default 1,000,000) against the
# reference model, for each seed given (default 20261218), each seed in a
# process of its own; then prints how many actions a second each played.
# Takes some minutes per million.
#   scripts/long-random-play.sh [ACTIONS] [SEED,SEED...]
source "$(dirname "$0")/common.sh"

actions=${1:-1000000}
seeds=${2:-20261218}
[[ $actions =~ ^[1-9][0-9]*$ ]] || { say "ACTIONS must be a whole number: $actions"; exit 2; }

need_packages "${build_packages[@]}" libgtest-dev
build_dir="$project_root/build/long-random-play"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$project_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" --target qt_behaviour_tests >/dev/null
test_program="$build_dir/tests/behaviour/qt_behaviour_tests"

# Each seed may run for as long as its actions need: one takes well under a
# millisecond on one free core; five each leave room for a busy machine with
# two cores, and five minutes on top for the start and for shortening a
# sequence that diverges. Past that the seed is stopped and counts as failed.
timeout_ms=$((actions * 5 + 300000))

status=0
summary=()
total_actions=0
total_ns=0
IFS=, read -r -a seed_list <<<"$seeds"
for seed in "${seed_list[@]}"; do
    [ -n "$seed" ] || continue
    say "seed $seed: $actions actions, stopped after $((timeout_ms / 1000)) s"
    start=$(date +%s%N)
    result=passed
    QT_QPA_PLATFORM=offscreen RANDOM_PLAY_ACTIONS=$actions RANDOM_PLAY_SEEDS=$seed \
        timeout "$((timeout_ms / 1000))" "$test_program" --gtest_filter='Seeds/RandomPlay.*' || {
        result="FAILED (exit status $?)"
        status=1
    }
    ns=$(($(date +%s%N) - start))
    if [ "$result" = passed ]; then
        total_actions=$((total_actions + actions))
        total_ns=$((total_ns + ns))
        summary+=("seed $seed: passed, $actions actions in $((ns / 1000000)) ms, $((actions * 1000000000 / ns)) actions per second")
    else
        summary+=("seed $seed: $result after $((ns / 1000000)) ms")
    fi
done

echo "== The long random play"
printf '%s\n' "${summary[@]}"
if [ "$total_ns" -gt 0 ]; then
    echo "all seeds that passed: $((total_actions * 1000000000 / total_ns)) actions per second"
fi
exit $status
