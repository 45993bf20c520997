#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Runs a Windows program of a build under Wine and passes on its exit code:
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix lies in the build tree the program belongs to (the folder
# with CMakeCache.txt above it), unless WINEPREFIX names one. Wine is quiet
# unless WINEDEBUG says otherwise, the program may run for WINE_TIMEOUT
# seconds (600 by default), and the Wine server is gone when this ends.
set -euo pipefail
program=$1
shift

if [ -z "${WINEPREFIX:-}" ]; then
    tree=$(cd "$(dirname "$program")" && pwd)
    while [ "$tree" != / ] && [ ! -f "$tree/CMakeCache.txt" ]; do
        tree=$(dirname "$tree")
    done
    [ "$tree" != / ] || { echo "wine-run.sh: $program is in no build tree" >&2; exit 2; }
    export WINEPREFIX="$tree/wine-prefix"
fi
export WINEDEBUG=${WINEDEBUG:--all}
# Wine names Unix files and writes its console in the locale's character set,
# which for the quiz's Cyrillic must be UTF-8.
export LC_ALL=C.UTF-8
# No downloads of Mono or Gecko, and no dialog asking for them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Debian's wine and wineserver pick the 64-bit Wine where there is no 32-bit one.
wine=$(command -v wine) || { echo "wine-run.sh: Wine is not installed" >&2; exit 2; }
wineserver=$(command -v wineserver)

stop_server() {
    timeout 30 "$wineserver" -w 2>/dev/null || "$wineserver" -k 2>/dev/null || true
}
trap stop_server EXIT

# A new prefix is made once, under a lock, by the first program to need it.
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        timeout 300 "$wine" wineboot --init >/dev/null 2>&1
        timeout 60 "$wineserver" -w
    fi
) 9>"$WINEPREFIX.lock"

status=0
timeout "${WINE_TIMEOUT:-600}" "$wine" "$program" "$@" || status=$?
exit $status
