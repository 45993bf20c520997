#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Makes the Windows packages of a built program, all named with the version:
#   make-packages.sh PROGRAM.exe VERSION OUTPUT-FOLDER
# leaves in OUTPUT-FOLDER
#   crater-lakes-VERSION.exe  the portable program, stripped
#   crater-lakes-VERSION.zip  it as crater-lakes.exe, with ПРОЧЕТИ.txt
#   crater-lakes-VERSION.msi  the Windows Installer package (wixl)
#   SHA256SUMS                the sums of those three
set -euo pipefail
program=$1
version=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out"
name="crater-lakes-$version"

x86_64-w64-mingw32-strip -o "$stage/crater-lakes.exe" "$program"
cp "$stage/crater-lakes.exe" "$out/$name.exe"

# The read-me as Windows' Notepad takes it: UTF-8 with a byte-order mark, CR LF.
{
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$here/ПРОЧЕТИ.txt.in"
} >"$stage/ПРОЧЕТИ.txt"
# Python's zipfile marks the names as UTF-8, so the Cyrillic one reads right.
/usr/bin/python3 - "$out/$name.zip" "$stage/crater-lakes.exe" "$stage/ПРОЧЕТИ.txt" <<'PY'
import sys
import zipfile
from pathlib import Path

archive, *members = sys.argv[1:]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as package:
    for member in members:
        package.write(member, Path(member).name)
PY

# wixl reads its paths relative to the source, so everything is staged together.
cp "$here/crater-lakes.wxs" "$here/../resources/crater-lakes.ico" "$stage/"
(cd "$stage" && wixl --arch x64 --define "Version=$version" -o crater-lakes.msi crater-lakes.wxs)
# wixl keeps only ASCII text: the database goes over to the Cyrillic code page,
# and the names the user sees are written in Bulgarian.
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$stage/_ForceCodepage.idt"
msibuild "$stage/crater-lakes.msi" -i "$stage/_ForceCodepage.idt"
msibuild "$stage/crater-lakes.msi" \
    -q "UPDATE Property SET Value = 'Кратерни езера' WHERE Property = 'ProductName'"
msibuild "$stage/crater-lakes.msi" \
    -q "UPDATE Shortcut SET Name = 'KRATERNI|Кратерни езера', Description = 'Викторина за кратерните езера по света' WHERE Shortcut = 'StartMenuShortcut'"
# Read whole before it is searched: grep -q would stop reading early, and the
# writer's broken pipe fail the line.
properties=$(msiinfo export "$stage/crater-lakes.msi" Property)
grep -q $'^ProductName\tКратерни езера' <<<"$properties" ||
    { echo "make-packages.sh: the package kept no Bulgarian name" >&2; exit 1; }
cp "$stage/crater-lakes.msi" "$out/$name.msi"

(cd "$out" && sha256sum "$name.exe" "$name.zip" "$name.msi" >SHA256SUMS)
