#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# A build signed with a throwaway self-signed certificate:
#   signing_test.sh SOURCE-FOLDER SCRATCH-FOLDER
# both the program (as it stands alone and inside the .zip) and the .msi
# carry a signature that osslsigncode verifies against that certificate,
# the sums are of the signed files, and the password shows nowhere in the
# build's output.
set -euo pipefail
source "$(dirname "$0")/scratch.sh" "$@"

openssl rand -hex 16 >"$scratch/password"
openssl req -x509 -newkey rsa:2048 -days 2 -subj "/CN=Crater lakes test signer" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$scratch/key.pem" -out "$scratch/cert.pem" \
    -passout "file:$scratch/password" 2>/dev/null
# openssl reads one file named twice as two passwords, a line each.
cp "$scratch/password" "$scratch/password.in"
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/cert.pem" \
    -out "$scratch/signer.pfx" -passin "file:$scratch/password.in" -passout "file:$scratch/password"

build="$scratch/build"
CRATER_LAKES_SIGN_PFX="$scratch/signer.pfx" CRATER_LAKES_SIGN_PASSWORD_FILE="$scratch/password" \
    "$source_dir/scripts/build-windows.sh" "$build" >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; echo "FAIL: the signed build failed"; exit 1; }
grep -F "Signing" "$scratch/build.log"
if grep -qF "$(cat "$scratch/password")" "$scratch/build.log"; then
    fail "the build's output shows the password"
fi

dist="$build/dist"
verify() {
    osslsigncode verify -CAfile "$scratch/cert.pem" -in "$1" >"$scratch/verify.log" 2>&1 &&
        grep -q "Signature verification: ok" "$scratch/verify.log"
}
for file in "$dist/crater-lakes-1.00.exe" "$dist/crater-lakes-1.00.msi"; do
    if verify "$file"; then
        echo "$(basename "$file"): the signature is good"
    else
        cat "$scratch/verify.log"
        fail "$(basename "$file") carries no good signature"
    fi
done
# The check tells a signed file from one that is not.
if verify "$build/app/crater-lakes.exe"; then
    fail "the unsigned program passed as signed"
fi
/usr/bin/python3 - "$dist/crater-lakes-1.00.zip" "$dist/crater-lakes-1.00.exe" <<'PY' || status=1
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as package:
    if package.read("crater-lakes.exe") != open(sys.argv[2], "rb").read():
        sys.exit("FAIL: the program in the .zip is not the signed one")
PY
(cd "$dist" && sha256sum --check SHA256SUMS) || fail "the sums are not of the signed files"
exit $status
