#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs the build into a scratch root and validates what a desktop reads:
# the desktop entry, the AppStream metainfo and the icons.
#   install_test.sh BUILD-DIR APP-ID
set -euo pipefail
build=$1
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
status=0
expect_file() {
    if [ ! -f "$1" ]; then
        echo "FAIL: not installed: ${1#"$root"}"
        status=1
    fi
}
expect_file "$root/usr/bin/crater-lakes"
expect_file "$share/applications/$id.desktop"
expect_file "$share/metainfo/$id.metainfo.xml"
expect_file "$share/icons/hicolor/32x32/apps/$id.png"
expect_file "$share/icons/hicolor/scalable/apps/$id.svg"
[ $status -eq 0 ] || exit 1

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml"

# The entry names the installed icon and binary.
grep -qx "Icon=$id" "$share/applications/$id.desktop"
grep -qx "Exec=crater-lakes" "$share/applications/$id.desktop"
grep -q '<release version="1.00"' "$share/metainfo/$id.metainfo.xml"
identify -format '%w x %h\n' "$share/icons/hicolor/32x32/apps/$id.png" | grep -qx '32 x 32'
echo "installed files validate"
