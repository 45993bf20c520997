#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
"""Draws the program's icon: a volcano with a lake in its crater, under a sky disc.

Writes resources/crater-lakes-32.png (32 x 32, an indexed palette of at most
256 colours), resources/crater-lakes.ico (the same image as an 8-bit icon for
the Windows executable) and resources/crater-lakes.xpm (the same again as C
source, compiled into the window). Only the standard library is needed.
"""

import struct
import sys
import zlib
from pathlib import Path

SIZE = 32
SAMPLES = 4  # supersampling per axis, for smooth edges

SKY = (205, 232, 255)
MOUNTAIN = (139, 90, 43)
SHADE = (107, 66, 30)
LAKE = (46, 124, 214)
RIM = (74, 49, 23)
GRASS = (91, 140, 58)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def inside_cone(x, y):
    # A truncated cone from the crater's rim (y = 12) to the foot (y = 28).
    if not 12.0 <= y <= 28.0:
        return False
    t = (y - 12.0) / 16.0
    half = 7.5 + t * 7.0
    return abs(x - 16.0) <= half


def sample(x, y):
    """Colour of the scene at a point, or None where the icon is transparent."""
    if inside_ellipse(x, y, 16.0, 28.0, 15.5, 2.5):
        return GRASS
    if inside_ellipse(x, y, 16.0, 12.0, 7.0, 2.6):
        return LAKE
    if inside_ellipse(x, y, 16.0, 12.0, 7.8, 3.2):
        return RIM
    if inside_cone(x, y):
        return SHADE if x > 16.0 + (y - 12.0) * 0.15 else MOUNTAIN
    if inside_ellipse(x, y, 16.0, 15.0, 15.5, 15.5):
        return SKY
    return None


def render():
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if colour is not None:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                # Colours are kept at 16 levels a channel so the palette stays small.
                q = lambda v: min(255, round(v / a / 17) * 17)
                row.append((q(r), q(g), q(b), min(255, round(a / n * 15) * 17)))
        pixels.append(row)
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels, palette):
    index = {colour: i for i, colour in enumerate(palette)}
    raw = b"".join(b"\0" + bytes(index[p] for p in row) for row in pixels)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c[:3]) for c in palette))
    png += chunk(b"tRNS", bytes(c[3] for c in palette))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def write_ico(path, pixels, palette):
    index = {colour: i for i, colour in enumerate(palette)}
    entries = palette + [(0, 0, 0, 0)] * (256 - len(palette))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    colours = b"".join(bytes((c[2], c[1], c[0], 0)) for c in entries)
    xor = b"".join(bytes(index[p] for p in row) for row in reversed(pixels))
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for p in row:
            bits = (bits << 1) | (1 if p[3] < 128 else 0)
        mask += struct.pack(">I", bits)
    image = header + colours + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    directory += struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    path.write_bytes(directory + image)


def write_xpm(path, pixels, palette):
    """The same image as C source, which Qt reads without any image plugin."""
    symbols = "".join(chr(c) for c in range(35, 127) if chr(c) not in '\\"?')
    width = 1 if len(palette) <= len(symbols) else 2
    def code(i):
        return symbols[i % len(symbols)] + (symbols[i // len(symbols)] if width == 2 else "")
    lines = [f"{SIZE} {SIZE} {len(palette)} {width}"]
    for i, (r, g, b, a) in enumerate(palette):
        colour = "None" if a < 128 else f"#{r:02X}{g:02X}{b:02X}"
        lines.append(f"{code(i)} c {colour}")
    index = {colour: i for i, colour in enumerate(palette)}
    lines += ["".join(code(index[p]) for p in row) for row in pixels]
    body = ",\n".join(f'    "{line}"' for line in lines)
    path.write_text("/* XPM */\n/* Drawn by scripts/make-icon.py; do not edit. */\n"
                    f"static const char *const crater_lakes_xpm[] = {{\n{body}}};\n")


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources"
    pixels = render()
    palette = sorted({p for row in pixels for p in row})
    if len(palette) > 256:
        sys.exit(f"{len(palette)} colours do not fit a 256-colour palette")
    write_png(out / "crater-lakes-32.png", pixels, palette)
    write_ico(out / "crater-lakes.ico", pixels, palette)
    write_xpm(out / "crater-lakes.xpm", pixels, palette)
    print(f"{len(palette)} colours")


if __name__ == "__main__":
    main()
