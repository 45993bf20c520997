#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Two builds of the same sources, copied into two folders of different
# names and built one after the other, unsigned, must give the same bytes:
#   reproducible_test.sh SOURCE-FOLDER SCRATCH-FOLDER
# the portable program, the .zip, the .msi, the browser page and so
# SHA256SUMS. Where they differ, the .msi's tables and streams say what.
set -euo pipefail
source "$(dirname "$0")/scratch.sh" "$@"

# The sources as they are, with their history (the packages take the
# commit's time), without any build and without the web tests' Node
# packages, which those tests may be putting in place meanwhile.
copy_sources() {
    mkdir -p "$1"
    tar -C "$source_dir" --exclude=./build --exclude=node_modules -cf - . | tar -C "$1" -xf -
}
builds=("$scratch/one/src" "$scratch/second-copy/sources")
for tree in "${builds[@]}"; do
    copy_sources "$tree"
    echo "building in $tree/build/windows"
    env -u SOURCE_DATE_EPOCH -u CRATER_LAKES_SIGN_PFX "$tree/scripts/build-windows.sh" \
        >"$tree.log" 2>&1 || { cat "$tree.log"; fail "the build in $tree failed"; exit 1; }
    # Builds a second apart at the least, so that a clock read would show.
    sleep 1
done

first="${builds[0]}/build/windows/dist"
second="${builds[1]}/build/windows/dist"
cat "$first/SHA256SUMS"
for file in crater-lakes-1.00.exe crater-lakes-1.00.zip crater-lakes-1.00.msi crater-lakes-1.00.html \
    SHA256SUMS; do
    cmp -s "$first/$file" "$second/$file" || fail "$file differs between the two builds"
done
if ! cmp -s "$first/crater-lakes-1.00.msi" "$second/crater-lakes-1.00.msi"; then
    diff <(msiinfo suminfo "$first/crater-lakes-1.00.msi") \
        <(msiinfo suminfo "$second/crater-lakes-1.00.msi") || true
    for table in $(msiinfo tables "$first/crater-lakes-1.00.msi"); do
        cmp -s <(msiinfo export "$first/crater-lakes-1.00.msi" "$table") \
            <(msiinfo export "$second/crater-lakes-1.00.msi" "$table") ||
            echo "the table $table differs"
    done
fi
[ "$status" -eq 0 ] && echo "the two builds are the same, byte for byte"
exit $status
