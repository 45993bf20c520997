#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Builds the Debian package, checks its record, unpacks it into a scratch root
# and starts the quiz from there on a virtual screen.
#   package_test.sh BUILD-DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/crater-lakes_*.deb)
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "package $(basename "$deb"): version $version; depends $depends"
[ "$version" = "1.00" ]
for needed in fonts-liberation2 qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -q "$needed" <<<"$depends" || { echo "FAIL: no dependency on $needed"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
"$here/with-desktop.sh" bash -c '
    "$1" & quiz=$!
    # A busy machine of two cores can take a while to show it.
    if timeout 90 xdotool search --sync --onlyvisible --pid "$quiz" >/dev/null; then
        echo "the packaged quiz opened its window"
        kill "$quiz"
        exit 0
    fi
    echo "FAIL: the packaged quiz showed no window"
    # What the quiz was doing instead, for whoever reads this.
    if kill -0 "$quiz" 2>/dev/null; then
        echo "it was still running: $(tr "\0" " " <"/proc/$quiz/cmdline")"
        for task in /proc/"$quiz"/task/*; do
            echo "  thread $(cat "$task/comm"): $(cat "$task/wchan" 2>/dev/null)"
        done
        kill "$quiz"
    else
        wait "$quiz"
        echo "it had ended with status $?"
    fi
    echo "the windows on the screen:"
    xwininfo -root -children | sed -n "1,40p"
    exit 1' _ "$work/root/usr/bin/crater-lakes"
