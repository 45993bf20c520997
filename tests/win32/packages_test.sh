#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The Windows packages as a school's admin and a teacher meet them, under Wine
# on a virtual screen (run it through with-desktop.sh):
#   packages_test.sh DIST-FOLDER VERSION SCRATCH-FOLDER
# the .msi's tables; a silent install into a fresh Wine prefix, the files and
# the shortcut in place, the installed program started and closed with
# Alt+F4; one entry in Programs and Features however many packages of the
# version go on (an older build under another ProductCode, and a rebuilt
# one); an upgrade by the same package at a higher version, and no way back
# to the lower one; a silent uninstall that leaves nothing of ours; the
# .zip's contents and the sums.
# Every step checks what it did, not only how msiexec ended.
set -euo pipefail
dist=$(cd "$1" && pwd)
version=$2
rm -rf "$3"
mkdir -p "$3"
scratch=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
msi="$dist/crater-lakes-$version.msi"
publisher="Авторите на „Кратерни езера“"
upgrade_code="{a0b41a06-b76c-4082-bea1-2864c0dc0120}"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}
say() { echo "packages: $*"; }

export WINEPREFIX="$scratch/prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine names Unix files in the locale's character set; in plain C the
# shortcut's Cyrillic name would not survive.
export LC_ALL=C.UTF-8
trap 'timeout 30 wineserver -k 2>/dev/null || true' EXIT

say "the tables of $(basename "$msi")"
properties=$(msiinfo export "$msi" Property | tr -d '\r')
for expected in "ProductName"$'\t'"Кратерни езера" "ProductVersion"$'\t'"$version" \
    "Manufacturer"$'\t'"$publisher" "UpgradeCode"$'\t'"$upgrade_code" "ALLUSERS"$'\t'"1" \
    "ARPPRODUCTICON"$'\t'"crater_lakes.ico"; do
    grep -qxF "$expected" <<<"$properties" || fail "no property ${expected/$'\t'/ = }"
done
icons=$(msiinfo export "$msi" Icon | tr -d '\r')
grep -q '^crater_lakes.ico' <<<"$icons" || fail "no icon in the package"
# The ProductCode follows from the UpgradeCode and the version alone.
product_code="{$(/usr/bin/python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
    "$upgrade_code" "$version")}"
grep -qxF "ProductCode"$'\t'"$product_code" <<<"$properties" ||
    fail "the ProductCode is not $product_code, the one of version $version"
# What Windows shows of the package before it installs, and when it refuses a
# downgrade: Bulgarian, whatever the system's language.
summary=$(msiinfo suminfo "$msi")
echo "$summary"
for expected in "Template: x64;1026" "Subject: Кратерни езера" "Author: $publisher" \
    "Comments: Инсталира викторината „Кратерни езера“ за всички потребители на компютъра."; do
    grep -qxF "$expected" <<<"$summary" || fail "the summary has no '$expected'"
done
conditions=$(msiinfo export "$msi" LaunchCondition | tr -d '\r')
grep -qxF "NOT WIX_DOWNGRADE_DETECTED"$'\t'"На компютъра вече е инсталирана по-нова версия на „[ProductName]“." \
    <<<"$conditions" || fail "the downgrade message is not the Bulgarian one: $conditions"

program_dir="$WINEPREFIX/drive_c/Program Files/Crater Lakes"
# The programs of the Start menu: the machine's, or where Wine puts a
# per-machine shortcut, the user's.
shortcuts() {
    find "$WINEPREFIX/drive_c/ProgramData" "$WINEPREFIX/drive_c/users" \
        -path '*Start Menu/Programs/*' -name 'Кратерни езера.lnk' 2>/dev/null || true
}
# Our entries in Programs and Features, one "code|name|version" a line.
installed() {
    local export="$scratch/uninstall.reg"
    rm -f "$export"
    timeout 60 wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
        "$(winepath -w "$export")" /y >/dev/null 2>&1 || true
    [ -f "$export" ] || return 0
    /usr/bin/python3 - "$export" "$publisher" <<'PY'
import re
import sys

text = open(sys.argv[1], "rb").read().decode("utf-16")
for block in text.split("\r\n\r\n"):
    key = re.search(r"^\[.*\\([^\\\]]+)\]", block, re.M)
    values = dict(re.findall(r'^"([^"]+)"="([^"]*)"', block, re.M))
    if key and values.get("Publisher") == sys.argv[2]:
        print(f'{key.group(1).upper()}|{values.get("DisplayName")}|{values.get("DisplayVersion")}')
PY
}
msiexec() {
    local code=0
    timeout 300 wine msiexec "$@" /qn || code=$?
    echo "msiexec $1 $(basename "$2"): exit code $code"
    timeout 60 wineserver -w || true
    return $code
}

say "a fresh Wine prefix"
timeout 300 wineboot --init >/dev/null 2>&1
timeout 60 wineserver -w

# An older build of this version, as packages were made before the
# ProductCode followed from the version: the same package under a random
# ProductCode, and so another package code.
say "an older build of $version under another ProductCode"
older_msi="$scratch/older/crater-lakes-$version.msi"
mkdir -p "$scratch/older"
cp "$msi" "$older_msi"
older_code="{$(/usr/bin/python3 -c 'import uuid; print(str(uuid.uuid4()).upper())')}"
msibuild "$older_msi" -q "UPDATE Property SET Value = '$older_code' WHERE Property = 'ProductCode'"
/usr/bin/python3 "$here/../../packaging/msi-summary.py" "$older_msi" "x64;1026" "$upgrade_code" 0
msiexec /i "$older_msi" || fail "the older build's install failed"
entries=$(installed)
[ "$entries" = "$older_code|Кратерни езера|$version" ] ||
    fail "the older build shows in Programs and Features as '$entries'"

say "a silent install over it"
msiexec /i "$msi" || fail "the install failed"
entries=$(installed)
echo "in Programs and Features: $entries"
[ "$entries" = "$product_code|Кратерни езера|$version" ] ||
    fail "over an older build of $version Programs and Features shows '$entries', not this one alone"
[ -f "$program_dir/crater-lakes.exe" ] || fail "no crater-lakes.exe in Program Files"
cmp -s "$program_dir/crater-lakes.exe" "$dist/crater-lakes-$version.exe" ||
    fail "the installed program is not the one built"
[ -n "$(shortcuts)" ] || fail "no Start-menu shortcut"
echo "shortcut: $(shortcuts)"
grep -q 'Software\\\\crater-lakes' "$WINEPREFIX/system.reg" || fail "no registry key of ours"

say "a package of $version built again, in another folder"
"$here/../../packaging/make-packages.sh" "$dist/crater-lakes-$version.exe" "$version" \
    "$scratch/again" >/dev/null
again_msi="$scratch/again/crater-lakes-$version.msi"
cmp -s "$again_msi" "$msi" && echo "the package built again is the same, byte for byte"
msiexec /i "$again_msi" || fail "the install of the package built again failed"
entries=$(installed)
echo "in Programs and Features: $entries"
[ "$entries" = "$product_code|Кратерни езера|$version" ] ||
    fail "after a second package of $version Programs and Features shows '$entries', not one entry"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "after a second package of $version $(shortcuts | wc -l) shortcuts"

say "the installed program starts and shows its window"
wine "C:\\Program Files\\Crater Lakes\\crater-lakes.exe" &
quiz=$!
# By its process; Wine makes and drops small helper windows of its own at
# the start, so the one wanted is the quiz's size, 499 by 345.
window=""
for _ in $(seq 100); do
    for candidate in $(xdotool search --onlyvisible --pid "$quiz" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry "$candidate" 2>/dev/null || true)
        if grep -q 'Geometry: 499x345' <<<"$geometry"; then
            window=$candidate
        fi
    done
    [ -n "$window" ] && break
    sleep 0.2
done
if [ -n "$window" ]; then
    echo "the installed program's window: $window"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.5
    # Through the X server's own input, as a keyboard would.
    xdotool key alt+F4
    if timeout 30 tail --pid="$quiz" -f /dev/null; then
        echo "the window closed with Alt+F4, and the program ended"
    else
        fail "the program did not end after Alt+F4"
        kill "$quiz" 2>/dev/null || true
    fi
else
    fail "the installed program showed no window"
    kill "$quiz" 2>/dev/null || true
fi
timeout 60 wineserver -w || true

say "an upgrade: the same package at a higher version"
next_version=$(awk -F. '{ printf "%d.%02d", $1, $2 + 1 }' <<<"$version")
"$here/../../packaging/make-packages.sh" "$dist/crater-lakes-$version.exe" "$next_version" \
    "$scratch/next" >/dev/null
next_msi="$scratch/next/crater-lakes-$next_version.msi"
msiexec /i "$next_msi" || fail "the upgrade failed"
next_code="{$(/usr/bin/python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
    "$upgrade_code" "$next_version")}"
entries=$(installed)
echo "in Programs and Features: $entries"
[ "$entries" = "$next_code|Кратерни езера|$next_version" ] ||
    fail "after the upgrade Programs and Features shows '$entries', not one copy at $next_version"
[ "$(ls "$program_dir" 2>/dev/null)" = "crater-lakes.exe" ] ||
    fail "after the upgrade Program Files holds: $(ls "$program_dir" 2>/dev/null | tr '\n' ' ')"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "after the upgrade $(shortcuts | wc -l) shortcuts"

say "no way back: $version does not go on over $next_version"
if msiexec /i "$msi"; then
    fail "the downgrade to $version was let through"
fi
entries=$(installed)
[ "$entries" = "$next_code|Кратерни езера|$next_version" ] ||
    fail "after the refused downgrade Programs and Features shows '$entries'"
[ -f "$program_dir/crater-lakes.exe" ] || fail "the refused downgrade took the program away"

say "a silent uninstall"
msiexec /x "$next_msi" || fail "the uninstall failed"
[ ! -e "$program_dir" ] || fail "the program's folder is still there"
[ -z "$(shortcuts)" ] || fail "the shortcut is still there: $(shortcuts)"
[ -z "$(installed)" ] || fail "Programs and Features still shows $(installed)"
if grep -q 'Software\\\\crater-lakes' "$WINEPREFIX/system.reg"; then
    fail "our registry key is still there"
fi

say "the portable program: the .zip and the sums"
/usr/bin/python3 - "$dist/crater-lakes-$version.zip" "$dist/crater-lakes-$version.exe" <<'PY' ||
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as package:
    names = sorted(package.namelist())
    print("the .zip holds:", names)
    if names != ["crater-lakes.exe", "ПРОЧЕТИ.txt"]:
        sys.exit("FAIL: the .zip holds other files")
    if package.read("crater-lakes.exe") != open(sys.argv[2], "rb").read():
        sys.exit("FAIL: the .zip's program is not the portable one")
    readme = package.read("ПРОЧЕТИ.txt").decode("utf-8-sig")
    if "Кратерни езера" not in readme or "crater-lakes.exe" not in readme:
        sys.exit("FAIL: the read-me does not say what to start")
PY
    status=1
(cd "$dist" && sha256sum --check SHA256SUMS) || fail "the sums do not match"
[ "$(wc -l <"$dist/SHA256SUMS")" -eq 3 ] || fail "SHA256SUMS does not hold three sums"

exit $status
