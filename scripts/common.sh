# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Helpers shared by run.sh and test.sh; sourced, not run.

# shellcheck shell=bash
set -euo pipefail

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the quiz needs.
build_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
    fonts-liberation2
)

# What the tests need on top: GoogleTest, a virtual screen with a window
# manager, input and screenshot tools, the accessibility bus, the Bulgarian
# spelling dictionary, and the validators of the desktop files and the
# Windows version record.
test_packages=(
    libgtest-dev
    xvfb xauth openbox xdotool x11-apps x11-utils imagemagick
    dbus at-spi2-core python3-pyatspi
    hunspell hunspell-bg
    desktop-file-utils appstream binutils-mingw-w64-x86-64 file
    valgrind
)

# What building the Windows program and its packages needs (wixl and
# msitools for the .msi, Python for the .zip and olefile for the .msi's
# summary, osslsigncode to sign them where the maker has a certificate), and
# what testing them under Wine needs on top: GoogleTest's sources, Wine, the
# serif face Wine draws Times New Roman with, a virtual screen to find the
# window on, and openssl for a throwaway certificate to sign with.
windows_build_packages=(
    cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wixl msitools python3 python3-olefile osslsigncode
)
windows_test_packages=(
    googletest wine wine64 fonts-liberation2 openssl
    xvfb xauth openbox x11-utils xdotool
)

say() { printf '%s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        say "Installing packages needs root: run this as root or install sudo."
        return 1
    fi
}

# Installs the Debian packages given that are not installed yet.
need_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    say "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -qq
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures (once) and builds the project in the folder given.
build_in() {
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$project_root" -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir"
}

# Waits up to thirty seconds for a command to succeed; a busy machine with
# two cores can take several seconds to start a window manager.
wait_for() {
    local tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -gt 600 ] && return 1
        sleep 0.05
    done
}

window_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts Xvfb with a window manager on a free display and exports DISPLAY.
# The caller stops both with stop_virtual_screen.
start_virtual_screen() {
    local numbers
    numbers=$(mktemp)
    # Xvfb picks a free display itself and writes its number, so that
    # several can start at once.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
    xvfb_pid=$!
    wait_for test -s "$numbers" || { say "Xvfb did not start"; return 1; }
    export DISPLAY=":$(head -n 1 "$numbers")"
    rm -f "$numbers"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
    fi
    wait_for xdpyinfo || { say "Xvfb did not answer on $DISPLAY"; return 1; }
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    wait_for window_manager_ready || { say "the window manager did not start"; return 1; }
}

stop_virtual_screen() {
    kill "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
    wait "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
}
