#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
"""Reads the Windows resources back with the MinGW resource compiler, from
the resource script compiled here or from a built program: the version
record, the icon (32 x 32, 256 colours) and, in a program, its manifest.

    version_record_test.py WINDRES crater-lakes.rc
    version_record_test.py WINDRES crater-lakes.exe
"""

import struct
import subprocess
import sys
import tempfile
from pathlib import Path


def resources(data):
    """Yields (type, name, payload) of each entry of a .res file."""
    at = 0
    while at + 8 <= len(data):
        size, header = struct.unpack_from("<II", data, at)
        fields = data[at + 8:at + header]

        def name_or_id(offset):
            if fields[offset:offset + 2] == b"\xff\xff":
                return struct.unpack_from("<H", fields, offset + 2)[0], offset + 4
            end = offset
            while fields[end:end + 2] != b"\0\0":
                end += 2
            return fields[offset:end].decode("utf-16-le"), end + 2

        kind, offset = name_or_id(0)
        name, _ = name_or_id(offset)
        yield kind, name, data[at + header:at + header + size]
        at = (at + header + size + 3) & ~3


def version_nodes(block, at=0, end=None, path=()):
    """Walks the VS_VERSIONINFO tree; yields (path, value bytes, is text)."""
    end = len(block) if end is None else end
    while at + 6 <= end:
        length, value_length, is_text = struct.unpack_from("<HHH", block, at)
        if length == 0:
            return
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if is_text else value_length
        yield path + (key,), block[value_at:value_at + value_size], is_text
        children_at = (value_at + value_size + 3) & ~3
        yield from version_nodes(block, children_at, at + length, path + (key,))
        at = (at + length + 3) & ~3


def main():
    windres, source = sys.argv[1], Path(sys.argv[2])
    program = source.suffix.lower() == ".exe"
    with tempfile.TemporaryDirectory() as scratch:
        compiled = Path(scratch) / "crater-lakes.res"
        form = [] if program else ["--input-format=rc"]
        subprocess.run([windres, *form, "--output-format=res", "-i", str(source),
                        "-o", str(compiled)], check=True)
        entries = list(resources(compiled.read_bytes()))

    RT_ICON, RT_VERSION, RT_MANIFEST = 3, 16, 24
    versions = [payload for kind, _, payload in entries if kind == RT_VERSION]
    failures = []
    icons = [payload for kind, _, payload in entries if kind == RT_ICON]
    if not icons:
        failures.append("no icon in the resources")
    for icon in icons:
        # Each image of an icon is a bitmap header, twice as high for its mask.
        _, width, height, _, bits = struct.unpack_from("<IiiHH", icon)
        print(f"icon image: {width} x {height // 2}, {bits} bits a pixel")
        if (width, height // 2, bits) != (32, 32, 8):
            failures.append(f"an icon image of {width} x {height // 2} at {bits} bits")
    manifests = [payload for kind, _, payload in entries if kind == RT_MANIFEST]
    if len(manifests) != 1:
        failures.append(f"{len(manifests)} manifests")
    elif b"PerMonitorV2" not in manifests[0] or b"Common-Controls" not in manifests[0]:
        failures.append("the manifest declares no per-monitor DPI awareness or common controls")
    if len(versions) != 1:
        sys.exit(f"FAIL: {len(versions)} version records")

    strings, fixed, tables = {}, None, []
    for path, value, is_text in version_nodes(versions[0]):
        if path == ("VS_VERSION_INFO",):
            fixed = value
        elif len(path) == 3 and path[1] == "StringFileInfo":
            tables.append(path[2])
        elif len(path) == 4 and path[1] == "StringFileInfo" and is_text:
            strings[path[3]] = value.decode("utf-16-le").rstrip("\0")

    # What Explorer's Details tab and Task Manager show, in Bulgarian on any
    # system: the record is the only one, marked Bulgarian.
    expected = {
        "FileVersion": "1.00",
        "ProductVersion": "1.00",
        "FileDescription": "Кратерни езера",
        "ProductName": "Кратерни езера",
        "CompanyName": "Авторите на „Кратерни езера“",
        "LegalCopyright": "© 2026 Авторите на „Кратерни езера“, лиценз MIT",
        "OriginalFilename": "crater-lakes.exe",
    }
    for field, value in expected.items():
        if strings.get(field) != value:
            failures.append(f"{field} is {strings.get(field)!r}, not {value!r}")
    if tables != ["040204B0"]:
        failures.append(f"the string tables are {tables}, not one Bulgarian one (040204B0)")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
    if signature != 0xFEEF04BD or (file_ms, file_ls, product_ms, product_ls) != (1 << 16, 0, 1 << 16, 0):
        failures.append("the fixed version is not 1.0.0.0")

    for failure in failures:
        print("FAIL:", failure)
    print("version record:", strings)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
