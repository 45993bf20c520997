#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds the quiz and starts it.
source "$(dirname "$0")/common.sh"

need_packages "${build_packages[@]}"
build_dir="$project_root/build/release"
build_in "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
quiz="$build_dir/app/crater-lakes"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$quiz"
fi

say "No graphical display found: starting the quiz on a virtual screen (Xvfb) to take a screenshot."
need_packages xvfb xauth openbox xdotool x11-apps x11-utils imagemagick
start_virtual_screen
trap stop_virtual_screen EXIT
"$quiz" &
quiz_pid=$!
# By process: a window name in Cyrillic does not match in the C locale.
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$quiz_pid" | head -n 1)
sleep 0.5 # let the window manager finish the frame
shot="$project_root/build/crater-lakes.png"
xwd -silent -frame -id "$window" | convert xwd:- "$shot"
kill "$quiz_pid" 2>/dev/null || true
say "Screenshot of the quiz window: $shot"
