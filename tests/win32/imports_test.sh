#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
#
# The Windows program stands alone: every DLL it imports is one of Windows' own.
#   imports_test.sh OBJDUMP crater-lakes.exe
set -euo pipefail
imports=$("$1" -p "$2" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
echo "imports:" $imports
[ -n "$imports" ] || { echo "FAIL: no imports read"; exit 1; }
status=0
for dll in $imports; do
    case $dll in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | ole32.dll | oleaut32.dll | \
            oleacc.dll | msvcrt.dll | advapi32.dll | shell32.dll) ;;
        *) echo "FAIL: imports $dll, which Windows does not bring"; status=1 ;;
    esac
done
exit $status
