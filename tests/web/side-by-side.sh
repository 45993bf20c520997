#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The web random play, its seeds shared out over WORKERS programs that run
# side by side, each with a browser of its own; fails if any of them fails.
#   side-by-side.sh WORKERS SEEDS PROGRAM [ARGUMENTS...]     (SEEDS: 1,2,3)
set -u
workers=$1
IFS=, read -r -a seeds <<<"$2"
shift 2
pids=()
for ((worker = 0; worker < workers; ++worker)); do
    mine=()
    for ((at = worker; at < ${#seeds[@]}; at += workers)); do
        mine+=("${seeds[at]}")
    done
    [ ${#mine[@]} -gt 0 ] || continue
    (IFS=,; RANDOM_PLAY_SEEDS="${mine[*]}" exec "$@") &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
