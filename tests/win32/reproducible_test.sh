#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Two builds of the same sources in two folders of different names, one
# after the other, unsigned, must give the same bytes:
#   reproducible_test.sh SOURCE-FOLDER SCRATCH-FOLDER
# the portable program, the .zip, the .msi, the browser page and so
# SHA256SUMS. One build is of a copy of the sources, from scratch; the other
# is of the sources where they are, into a folder of its own, with the
# browser page they have built already. Where they differ, the .msi's tables
# and streams say what.
set -euo pipefail
source "$(dirname "$0")/scratch.sh" "$@"

# A build, unsigned and with no time given, by the build script of `tree`,
# into `folder`, and its output into `log`.
build() {
    local tree=$1 folder=$2 log=$3
    echo "building $tree into $folder"
    env -u SOURCE_DATE_EPOCH -u CRATER_LAKES_SIGN_PFX "$tree/scripts/build-windows.sh" "$folder" \
        >"$log" 2>&1 || { cat "$log"; fail "the build of $tree failed"; exit 1; }
}

# The sources as they are, with their history (the packages take the
# commit's time), without any build and without the web tests' Node
# packages, which those tests may be putting in place meanwhile.
copy="$scratch/one/src"
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=node_modules -cf - . | tar -C "$copy" -xf -
build "$copy" "$copy/build/windows" "$scratch/one.log"
# Builds a second apart at the least, so that a clock read would show.
sleep 1
build "$source_dir" "$scratch/second-build" "$scratch/second.log"

first="$copy/build/windows/dist"
second="$scratch/second-build/dist"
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
