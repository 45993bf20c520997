# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The start that the tests which build the whole Windows program again
# share; sourced, not run:
#   source scratch.sh SOURCE-FOLDER SCRATCH-FOLDER
# source_dir is the sources and scratch the scratch folder, emptied, both as
# absolute paths; fail says what failed, and the test ends with $status.
# It runs under the test's own set -euo pipefail.

# shellcheck shell=bash
source_dir=$(cd "$1" && pwd)
rm -rf "$2"
mkdir -p "$2"
scratch=$(cd "$2" && pwd)

status=0
fail() {
    echo "FAIL: $*"
    status=1
}
