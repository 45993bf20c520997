#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
"""Sets what wixl cannot in a package's summary information, in place:

    msi-summary.py PACKAGE.msi TEMPLATE UPGRADE-CODE EPOCH

the template (platform and language, e.g. x64;1026), the times of creation
and of saving (EPOCH, seconds since 1970), and the package code, a
name-based UUID in UPGRADE-CODE's namespace of the package's own SHA-256
(taken with a nil code in its place): the same package has the same code,
and a package that differs in anything another code. wixl writes the
template as x64;1033 and a code from the clock, both of the same length as
their replacements, so the stream keeps its size.
"""

import hashlib
import struct
import sys
import uuid

import olefile

STREAM = "\x05SummaryInformation"
PID_TEMPLATE, PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 7, 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64


def values(stream):
    """Maps each property id of the first section to (type, where its value starts)."""
    (section_at,) = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, section_at)
    found = {}
    for index in range(count):
        pid, offset = struct.unpack_from("<II", stream, section_at + 8 + 8 * index)
        (kind,) = struct.unpack_from("<H", stream, section_at + offset)
        found[pid] = kind, section_at + offset + 4
    return found


def put_string(stream, found, pid, text):
    kind, at = found[pid]
    (size,) = struct.unpack_from("<I", stream, at)
    data = text.encode("ascii") + b"\0"
    if kind != VT_LPSTR or size != len(data):
        sys.exit(f"msi-summary.py: property {pid} holds {size} bytes, not {len(data)}")
    stream[at + 4:at + 4 + size] = data


def write(package, stream):
    with olefile.OleFileIO(package, write_mode=True) as ole:
        ole.write_stream(STREAM, bytes(stream))


def main():
    package, template, upgrade_code, epoch = sys.argv[1:]
    with olefile.OleFileIO(package) as ole:
        stream = bytearray(ole.openstream(STREAM).read())
    found = values(stream)

    put_string(stream, found, PID_TEMPLATE, template)
    # FILETIME: hundreds of nanoseconds since 1601.
    filetime = (int(epoch) + 11644473600) * 10_000_000
    for pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
        kind, at = found[pid]
        if kind != VT_FILETIME:
            sys.exit(f"msi-summary.py: property {pid} is no time")
        struct.pack_into("<Q", stream, at, filetime)

    put_string(stream, found, PID_REVNUMBER, "{%s}" % uuid.UUID(int=0))
    write(package, stream)
    with open(package, "rb") as built:
        digest = hashlib.sha256(built.read()).hexdigest()
    code = uuid.uuid5(uuid.UUID(upgrade_code), "package " + digest)
    put_string(stream, found, PID_REVNUMBER, "{%s}" % str(code).upper())
    write(package, stream)


if __name__ == "__main__":
    main()
