#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The quiz's window as a window manager sees it: a fixed size; the functions
# and title-bar buttons it asks every window manager for (the Motif hints,
# which most honour): minimise and close, no maximise; and the actions that
# this one (openbox) then offers.
#   window_manager_test.sh PATH-TO-crater-lakes
set -euo pipefail
quiz=$1
"$quiz" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# By process: a window name in Cyrillic does not match in the C locale.
window=$(timeout 90 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
# The window manager sets the allowed actions once it has managed the window.
for _ in $(seq 100); do
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    case $actions in *_NET_WM_ACTION_CLOSE*) break ;; esac
    sleep 0.1
done
echo "$actions"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints"
# flags, functions, decorations, input mode, status
read -r -a motif < <(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
echo "Motif hints: ${motif[*]}"

status=0
fail() { echo "FAIL: $*"; status=1; }
for action in MINIMIZE CLOSE MOVE; do
    case $actions in *"_NET_WM_ACTION_$action"*) ;; *) fail "no $action action" ;; esac
done
case $actions in *_NET_WM_ACTION_MAXIMIZE*) fail "the window offers to maximise" ;; esac
case $actions in *_NET_WM_ACTION_RESIZE*) fail "the window offers to resize" ;; esac
if [ ${#motif[@]} -lt 3 ]; then
    fail "no Motif hints"
else
    flags=$((motif[0])) functions=$((motif[1])) decorations=$((motif[2]))
    # Functions: 8 minimise, 16 maximise, 32 close. Decorations: 32 the
    # minimise button, 64 the maximise button.
    if ((flags & 1)); then
        ((functions & 16)) && fail "the window asks to be maximisable"
        ((functions & 8 && functions & 32)) || fail "the window cannot be minimised and closed"
    fi
    if ((flags & 2)); then
        ((decorations & 64)) && fail "the window asks for a maximise button"
        ((decorations & 32)) || fail "the window has no minimise button"
    fi
fi
grep -q 'minimum size: 499 by 345' <<<"$hints" || fail "minimum size is not 499 by 345"
grep -q 'maximum size: 499 by 345' <<<"$hints" || fail "maximum size is not 499 by 345"
exit $status
