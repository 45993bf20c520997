#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, cross-builds the Windows program with MinGW-w64,
# makes its packages and prints where they are: the portable program (no
# installation, no DLLs beside it), a .zip of it with a read-me, an .msi,
# the quiz for any browser in one HTML file beside them, and their SHA-256 sums.
#   build-windows.sh [BUILD-FOLDER]     build/windows by default
# With CRATER_LAKES_SIGN_PFX naming a PKCS#12 file and
# CRATER_LAKES_SIGN_PASSWORD_FILE a file holding its password, the program
# (before it goes into the .zip and the .msi) and the .msi are signed;
# CRATER_LAKES_SIGN_TIMESTAMP_URL, if given, has the signatures time-stamped.
source "$(dirname "$0")/common.sh"

need_packages "${windows_build_packages[@]}"
build_dir=$(realpath -m "${1:-$project_root/build/windows}")
build_in "$build_dir" --toolchain "$project_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
dist="$build_dir/dist"
if [ -n "${CRATER_LAKES_SIGN_PFX:-}" ]; then
    echo "Signing the program and the installer with $CRATER_LAKES_SIGN_PFX."
else
    echo "No certificate (CRATER_LAKES_SIGN_PFX is not set): the packages are not signed."
fi
# The build made the packages already; they are made again here, so that
# they are signed, or not, as asked this time.
"$project_root/packaging/make-packages.sh" "$build_dir/app/crater-lakes.exe" "$version" "$dist"
# The browser quiz goes beside them, for the rooms and homes without Windows,
# under the same sums.
"$project_root/scripts/build-web.sh" >/dev/null
cp "$project_root/build/web/dist/crater-lakes-$version.html" "$dist/"
(cd "$dist" && sha256sum "crater-lakes-$version.exe" "crater-lakes-$version.zip" \
    "crater-lakes-$version.msi" "crater-lakes-$version.html" >SHA256SUMS)
for artefact in "crater-lakes-$version.exe" "crater-lakes-$version.zip" \
    "crater-lakes-$version.msi" "crater-lakes-$version.html" SHA256SUMS; do
    [ -f "$dist/$artefact" ] || { say "the build left no $dist/$artefact"; exit 1; }
done
echo "The Windows program and its packages, in $dist:"
echo "  crater-lakes-$version.exe   the portable program"
echo "  crater-lakes-$version.zip   it with ПРОЧЕТИ.txt, for a USB stick"
echo "  crater-lakes-$version.msi   the installer, for deployment"
echo "  crater-lakes-$version.html  the quiz for any browser, in one file"
echo "  SHA256SUMS"
