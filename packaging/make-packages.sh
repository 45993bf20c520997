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
# Two runs on the same program give the same bytes: every time written into
# the packages is SOURCE_DATE_EPOCH, by default the time of the last commit.
# With CRATER_LAKES_SIGN_PFX (a PKCS#12 file) and CRATER_LAKES_SIGN_PASSWORD_FILE
# (a file holding its password) the program is signed before it is packed,
# and the .msi after; CRATER_LAKES_SIGN_TIMESTAMP_URL, if given, names the
# time-stamping service (RFC 3161) that vouches for the time of signing.
set -euo pipefail
program=$1
version=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out"
name="crater-lakes-$version"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    # Outside a clone (a source archive), a fixed time: 1 January 2026.
    SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=1767225600
fi
export SOURCE_DATE_EPOCH
# Tools that write local times write them alike on every machine.
export TZ=UTC

# One text of the installer, by its name in installer-texts.txt.
text() {
    awk -F '\t' -v key="$1" '$1 == key { print $2; found = 1 } END { exit !found }' \
        "$here/installer-texts.txt" || { echo "make-packages.sh: no text '$1'" >&2; exit 1; }
}

signing=false
if [ -n "${CRATER_LAKES_SIGN_PFX:-}" ]; then
    signing=true
    [ -r "$CRATER_LAKES_SIGN_PFX" ] ||
        { echo "make-packages.sh: cannot read $CRATER_LAKES_SIGN_PFX" >&2; exit 1; }
    [ -r "${CRATER_LAKES_SIGN_PASSWORD_FILE:-}" ] ||
        { echo "make-packages.sh: CRATER_LAKES_SIGN_PASSWORD_FILE names no readable file" >&2; exit 1; }
fi
# Signs a file in place. The password goes from its file straight to the
# signer, never onto a command line.
sign() {
    "$signing" || return 0
    local options=(-pkcs12 "$CRATER_LAKES_SIGN_PFX" -readpass "$CRATER_LAKES_SIGN_PASSWORD_FILE"
        -h sha256 -n "$(text ProductName)")
    if [ -n "${CRATER_LAKES_SIGN_TIMESTAMP_URL:-}" ]; then
        options+=(-ts "$CRATER_LAKES_SIGN_TIMESTAMP_URL")
    fi
    osslsigncode sign "${options[@]}" -in "$1" -out "$1.signed" >/dev/null
    mv "$1.signed" "$1"
}

x86_64-w64-mingw32-strip -o "$stage/crater-lakes.exe" "$program"
sign "$stage/crater-lakes.exe"
cp "$stage/crater-lakes.exe" "$out/$name.exe"

# The read-me as Windows' Notepad takes it: UTF-8 with a byte-order mark, CR LF.
{
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$here/ПРОЧЕТИ.txt.in"
} >"$stage/ПРОЧЕТИ.txt"
# Python's zipfile marks the names as UTF-8, so the Cyrillic one reads right;
# the members go in the order given, with the one time and fixed permissions.
/usr/bin/python3 - "$out/$name.zip" "$stage/crater-lakes.exe" "$stage/ПРОЧЕТИ.txt" <<'PY'
import os
import sys
import time
import zipfile
from pathlib import Path

archive, *members = sys.argv[1:]
stamp = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
with zipfile.ZipFile(archive, "w") as package:
    for member in members:
        entry = zipfile.ZipInfo(Path(member).name, date_time=stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = 0o644 << 16
        package.writestr(entry, Path(member).read_bytes())
PY

# wixl reads its paths relative to the source, so everything is staged
# together; the cabinet inside keeps the files' times.
cp "$here/crater-lakes.wxs" "$here/../resources/crater-lakes.ico" "$stage/"
touch -d "@$SOURCE_DATE_EPOCH" "$stage/crater-lakes.exe" "$stage/crater-lakes.ico"
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$here/crater-lakes.wxs")
# A name-based UUID of the version in the UpgradeCode's namespace: every
# build of this version is the same product.
product_code=$(/usr/bin/python3 -c \
    'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
    "$upgrade_code" "$version")
# wixl takes no text outside ASCII through --define: the texts of the summary
# go into the staged source itself.
/usr/bin/python3 - "$stage/crater-lakes.wxs" "$here/installer-texts.txt" <<'PY'
import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr

source, texts = Path(sys.argv[1]), Path(sys.argv[2])
wxs = source.read_text(encoding="utf-8")
for line in texts.read_text(encoding="utf-8").splitlines():
    if line and not line.startswith("#"):
        key, text = line.split("\t")
        wxs = wxs.replace(f'"$(var.{key})"', quoteattr(text))
source.write_text(wxs, encoding="utf-8")
PY
(cd "$stage" && wixl --arch x64 --define "Version=$version" --define "ProductCode=$product_code" \
    -o crater-lakes.msi crater-lakes.wxs)
msi="$stage/crater-lakes.msi"
# wixl keeps only ASCII text: the database goes over to the Cyrillic code page,
# and the texts the user sees are written in Bulgarian.
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$stage/_ForceCodepage.idt"
msibuild "$msi" -i "$stage/_ForceCodepage.idt"
msibuild "$msi" -q "UPDATE Property SET Value = '$(text ProductName)' WHERE Property = 'ProductName'"
msibuild "$msi" -q "UPDATE Property SET Value = '$(text Manufacturer)' WHERE Property = 'Manufacturer'"
msibuild "$msi" -q "UPDATE Shortcut SET Name = 'KRATERNI|$(text ProductName)', Description = '$(text ShortcutDescription)' WHERE Shortcut = 'StartMenuShortcut'"
msibuild "$msi" -q "UPDATE LaunchCondition SET Description = '$(text DowngradeMessage)' WHERE Condition = 'NOT WIX_DOWNGRADE_DETECTED'"
# The upgrade row takes this very version too (msidbUpgradeAttributesMigrateFeatures
# and VersionMaxInclusive, 1 + 512), as AllowSameVersionUpgrades would. The
# attributes are part of the row's key, so the row is written anew.
msibuild "$msi" -q "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('{${upgrade_code^^}}', '$version', 513, 'WIX_UPGRADE_DETECTED')"
# The summary: Bulgarian (1026) in the template, the one time, and a package
# code that follows from the package's contents.
/usr/bin/python3 "$here/msi-summary.py" "$msi" "x64;1026" "$upgrade_code" "$SOURCE_DATE_EPOCH"
# Read whole before it is searched: grep -q would stop reading early, and the
# writer's broken pipe fail the line.
properties=$(msiinfo export "$msi" Property)
grep -q $'^ProductName\t'"$(text ProductName)" <<<"$properties" ||
    { echo "make-packages.sh: the package kept no Bulgarian name" >&2; exit 1; }
sign "$msi"
cp "$msi" "$out/$name.msi"

(cd "$out" && sha256sum "$name.exe" "$name.zip" "$name.msi" >SHA256SUMS)
