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
# manager, input and screenshot tools, the accessibility bus and the Orca
# screen reader with a voice, the Bulgarian spelling dictionary, the
# validators of the desktop files and the Windows version record, and
# WebKitGTK's WebDriver for the behaviour suite in Safari's engine, and the
# process tools the test command stops its background work with.
test_packages=(
    libgtest-dev
    xvfb xauth openbox xdotool x11-apps x11-utils imagemagick
    dbus dbus-x11 at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng
    hunspell hunspell-bg
    desktop-file-utils appstream binutils-mingw-w64-x86-64 file
    valgrind
    webkit2gtk-driver
    procps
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

# The web tests drive Chromium with playwright-core, which needs Node.js 20
# or newer; Debian 12's is 18. Where the Node.js on PATH is older, Node.js 20
# comes from the npm registry into build/node, pinned with its checksum by
# tests/web/node/package-lock.json, and goes first on PATH.
use_test_node() {
    local major
    major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
    [ "$major" -ge 20 ] && return 0
    if [ "$(uname -m)" != x86_64 ]; then
        say "The web tests need Node.js 20 or newer; this Node.js is $(node --version 2>/dev/null)."
        return 1
    fi
    local dir="$project_root/build/node"
    mkdir -p "$dir"
    if ! cmp -s "$project_root/tests/web/node/package-lock.json" "$dir/package-lock.json" ||
        [ ! -x "$dir/node_modules/.bin/node" ]; then
        say "Node.js $(node --version 2>/dev/null) is older than the web tests need: fetching Node.js 20"
        cp "$project_root/tests/web/node/package.json" "$project_root/tests/web/node/package-lock.json" "$dir/"
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
    export PATH="$dir/node_modules/.bin:$PATH"
    # Debian's Node.js trusts the certificate authorities of the system's
    # store, as apt and curl do; the one fetched trusts only those built into
    # it. Given the system's as well, it reaches the registry wherever they do,
    # such as through a network that inspects its traffic under an authority
    # of its own.
    if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
        export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
    fi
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

# Waits up to thirty seconds for a command to succeed.
wait_for() {
    local tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -gt 600 ] && return 1
        sleep 0.05
    done
}

window_manager_ready() {
    timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# How long one start of the X server, and then of the window manager, may
# take, in seconds: room for a busy machine with two cores. The tests' own
# time limits stop a start that hangs for good.
virtual_screen_wait=${VIRTUAL_SCREEN_WAIT:-90}

# Whether the process given is a child of this shell that has not ended: a
# number kept from an earlier start may belong to someone else's process by
# now, and this machine hands numbers out again soon.
own_child() {
    local stat state parent
    [ -n "$1" ] && read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    # After the name in parentheses: the state, then the parent's number.
    read -r state parent _ <<<"${stat##*) }"
    [ "$parent" = "$BASHPID" ] && [ "$state" != Z ]
}

# Waits while the process given lives, up to virtual_screen_wait seconds, for
# a command to succeed; fails at once when the process ends.
#   wait_while_alive PID COMMAND [ARGUMENT...]
wait_while_alive() {
    local pid=$1 deadline=$((SECONDS + virtual_screen_wait))
    shift
    until "$@" >/dev/null 2>&1; do
        own_child "$pid" || return 1
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Stops the process whose number the variable named holds, if it is still
# ours, notes how it ended, and empties the variable.
#   end_child VARIABLE NAME
end_child() {
    local pid=${!1:-} status=0
    [ -n "$pid" ] || return 0
    if own_child "$pid"; then
        kill "$pid" 2>/dev/null || true
        # Xvfb and openbox end at once on SIGTERM; one that hangs is killed.
        for _ in $(seq 50); do
            own_child "$pid" || break
            sleep 0.1
        done
        if own_child "$pid"; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    else
        wait "$pid" 2>/dev/null || status=$?
        if [ -n "${screen_log:-}" ]; then
            echo "$2 (process $pid) had ended by itself, exit status $status" >>"$screen_log/status"
        fi
    fi
    printf -v "$1" '%s' ""
}

# Starts Xvfb on a free display (it picks the number itself and writes it,
# so that several can start at once) and waits until it answers. Without
# -noreset the server starts itself over each time its last client leaves,
# and refuses connections meanwhile: the window manager, starting just as
# the probe before it leaves, then finds no display (on a busy machine, a
# fifth of such connections).
start_x_server() {
    local numbers="$screen_log/display-number"
    : >"$numbers"
    # Both servers end with this shell even when it is killed outright.
    setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$numbers" >>"$screen_log/Xvfb.log" 2>&1 &
    xvfb_pid=$!
    if ! wait_while_alive "$xvfb_pid" test -s "$numbers"; then
        say "Xvfb did not give its display number within ${virtual_screen_wait} s"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$numbers")"
    echo "Xvfb (process $xvfb_pid) on $DISPLAY" >>"$screen_log/status"
    if ! wait_while_alive "$xvfb_pid" timeout 10 xdpyinfo; then
        say "Xvfb did not answer on $DISPLAY within ${virtual_screen_wait} s"
        return 1
    fi
}

start_window_manager() {
    echo "--- openbox on $DISPLAY" >>"$screen_log/openbox.log"
    setpriv --pdeathsig TERM openbox --sm-disable >>"$screen_log/openbox.log" 2>&1 &
    wm_pid=$!
    echo "openbox (process $wm_pid) on $DISPLAY" >>"$screen_log/status"
    if ! wait_while_alive "$wm_pid" window_manager_ready; then
        if own_child "$wm_pid"; then
            say "the window manager did not start within ${virtual_screen_wait} s on $DISPLAY"
        else
            say "the window manager ended as it started on $DISPLAY"
        fi
        return 1
    fi
}

# Prints what the servers of the virtual screen said and how they ended.
show_virtual_screen_log() {
    local file
    for file in status Xvfb.log openbox.log; do
        [ -s "$screen_log/$file" ] || continue
        say "--- $file:"
        sed 's/^/    /' "$screen_log/$file" >&2
    done
}

# Starts Xvfb with a window manager on a free display and exports DISPLAY.
# A window manager that ends or does not come up is started once more on the
# same screen, then on a new one; a start that fails after all stops what it
# started. The caller stops both with stop_virtual_screen, from a trap set
# before this is called.
start_virtual_screen() {
    screen_log=$(mktemp -d "${TMPDIR:-/tmp}/virtual-screen.XXXXXX")
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR="$screen_log/runtime"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
        own_runtime_dir=$XDG_RUNTIME_DIR
    fi
    local attempt
    for attempt in 1 2 3; do
        if ! own_child "${xvfb_pid:-}"; then
            end_child xvfb_pid Xvfb
            start_x_server || { end_child xvfb_pid Xvfb; continue; }
        fi
        if start_window_manager; then
            if [ $attempt -gt 1 ]; then
                say "the virtual screen is up on $DISPLAY at attempt $attempt; before, its servers said:"
                show_virtual_screen_log
            fi
            return 0
        fi
        end_child wm_pid openbox
        # The second try keeps the screen; the third begins on a new one.
        if [ $attempt -eq 2 ]; then
            end_child xvfb_pid Xvfb
        fi
    done
    say "the virtual screen did not start after $attempt attempts; what its servers said:"
    end_child wm_pid openbox
    end_child xvfb_pid Xvfb
    show_virtual_screen_log
    stop_virtual_screen
    return 1
}

stop_virtual_screen() {
    end_child wm_pid openbox
    end_child xvfb_pid Xvfb
    if [ -n "${screen_log:-}" ]; then
        rm -rf "$screen_log"
        screen_log=""
    fi
    if [ -n "${own_runtime_dir:-}" ]; then
        unset XDG_RUNTIME_DIR own_runtime_dir
    fi
}
