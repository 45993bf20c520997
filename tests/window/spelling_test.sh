#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Runs every text the quiz shows through hunspell with the Bulgarian
# dictionary, and the Bulgarian of the other files given (the Windows
# read-me, the version record's script, the installer's texts); the words it
# does not know, and that the short list of lake names and terms beside this
# script does not hold, fail the test.
#   spelling_test.sh PATH-TO-shown_texts PATH-TO-known-words.txt [FILE...]
set -euo pipefail
texts=$("$1")
# In the files, the Latin names (of files, of Windows, of the texts'
# keys) and the comments in English are not Bulgarian to check; each file
# must hold some Bulgarian, or it was read wrongly.
for file in "${@:3}"; do
    bulgarian=$(sed -E 's/[A-Za-z@][A-Za-z0-9@._-]*//g' "$file")
    LC_ALL=C.UTF-8 grep -qP '\p{Cyrillic}' <<<"$bulgarian" || { echo "FAIL: no Bulgarian in $file"; exit 1; }
    texts+=$'\n'$bulgarian
done
[ -n "$texts" ] || { echo "FAIL: no texts to check"; exit 1; }
# The dictionary reads its word list in UTF-8 whatever the locale.
unknown=$(printf '%s\n' "$texts" | LC_ALL=C.UTF-8 hunspell -d bg_BG -p "$2" -l -i UTF-8 | sort -u)
if [ -n "$unknown" ]; then
    echo "FAIL: words hunspell does not know:"
    sed "s/^/  /" <<<"$unknown"
    exit 1
fi
echo "$(printf '%s\n' "$texts" | wc -w) words checked, all known"
