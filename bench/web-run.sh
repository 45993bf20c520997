#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The browser quiz's start against bare pages of the same size, PAIRS loads
# of each by turns (default 60) in Debian's headless Chromium, at the
# machine's own speed and with the CPU slowed four times: the settled paint
# that shows the quiz, and the first click answered. Builds the page first.
# With OTHER, another build's page (main's, say) goes by turns with them.
#   bench/web-run.sh [PAIRS] [OTHER.html]
source "$(dirname "$0")/../scripts/common.sh"

pairs=${1:-60}
"$project_root/scripts/build-web.sh" >/dev/null
need_packages chromium
command -v npm >/dev/null 2>&1 || need_packages npm
use_test_node
(cd "$project_root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
page=$(ls "$project_root"/build/web/dist/crater-lakes-*.html)
result="$project_root/build/web/startup.txt"
echo "== The start in the browser, $pairs pairs at each CPU rate"
node "$project_root/bench/web_startup.mjs" "$page" "$pairs" --rates 1,4 ${2:+--also "$2"} | tee "$result"
# The targets: the paint within 1.10 times the bare page's, the click within 1.25.
for rate in 1 4; do
    for reading in paint:1.10 click:1.25; do
        name=${reading%:*} target=${reading#*:}
        ratio=$(awk -v r="$rate" -v n="$name" '$1 == "rate" && $2 == r && $3 == n {print $NF}' "$result")
        verdict=$(awk -v r="$ratio" -v t="$target" 'BEGIN { print (r != "" && r <= t ? "within" : "over") }')
        echo "rate $rate, $name: ${ratio:-none}, $verdict the target of $target"
    done
done
