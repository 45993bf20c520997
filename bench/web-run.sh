#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The browser quiz's start against a bare page of the same size with one
# label, PAIRS loads of each by turns (default 60) in Debian's headless
# Chromium: from the navigation's start to the settled first paint that
# shows the lakes. Builds the page first.
#   bench/web-run.sh [PAIRS]
source "$(dirname "$0")/../scripts/common.sh"

pairs=${1:-60}
"$project_root/scripts/build-web.sh" >/dev/null
need_packages chromium
command -v npm >/dev/null 2>&1 || need_packages npm
use_test_node
(cd "$project_root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
page=$(ls "$project_root"/build/web/dist/crater-lakes-*.html)
echo "== The start in the browser, $pairs pairs: A = the quiz, B = a bare page with one label"
node "$project_root/bench/web_startup.mjs" "$page" "$pairs" | tee "$project_root/build/web/startup.txt"
ratio=$(awk '/start-up time ratio/ {print $NF}' "$project_root/build/web/startup.txt")
echo "time $ratio: $(awk -v r="$ratio" 'BEGIN { print (r <= 1.25 ? "within" : "over") }') the target of 1.25"
