#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Runs a command inside a small desktop of its own: a virtual screen with a
# window manager and, when a session bus is there, the accessibility bus.
#   with-desktop.sh COMMAND [ARGUMENT...]
source "$(dirname "$0")/../../scripts/common.sh"

stop_desktop() {
    if [ -n "${bus_pid:-}" ]; then
        kill "$bus_pid" 2>/dev/null || true
    fi
    stop_virtual_screen
}

# Whatever ends this, the screen and the bus end with it.
trap stop_desktop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_virtual_screen
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -x /usr/libexec/at-spi-bus-launcher ]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus_pid=$!
fi
status=0
"$@" || status=$?
exit $status
