#!/usr/bin/env python3
"""Draws the client's icon, resources/client.ico: a gold-ringed blue badge with a cream
start arrow, at 16, 32, 48 and 256 pixels. Python 3 standard library only.

The small sizes are stored as 32-bit bitmaps, the 256-pixel one as PNG, as Windows
expects. Run it again after changing the artwork and commit the .ico with it."""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 32, 48, 256)
SUPERSAMPLING = 4  # samples per pixel along each axis, for smooth edges

RING_OUTER = 0.97
RING_INNER = 0.82
ARROW = ((-0.26, -0.44), (-0.26, 0.44), (0.48, 0.0))


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def inside_triangle(u, v, corners):
    signs = []
    for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
        signs.append((x2 - x1) * (v - y1) - (y2 - y1) * (u - x1) >= 0)
    return all(signs) or not any(signs)


def sample(u, v):
    """Colour (r, g, b) and coverage 0 or 1 at the point (u, v) of the square [-1, 1]^2,
    v growing downwards."""
    r = math.hypot(u, v)
    if r > RING_OUTER:
        return (0.0, 0.0, 0.0), 0.0
    if r > RING_INNER:
        # Gold, lit from above.
        return mix((255, 220, 120), (170, 112, 30), (v + 1) / 2), 1.0
    if inside_triangle(u, v, ARROW):
        return (255, 246, 224), 1.0
    # Deep blue, lighter towards the upper middle.
    return mix((46, 156, 178), (12, 30, 66), math.hypot(u, v + 0.45) / 1.3), 1.0


def render(size):
    """Rows of (r, g, b, a) pixels, top row first, colours not premultiplied."""
    rows = []
    step = 2.0 / (size * SUPERSAMPLING)
    for y in range(size):
        row = []
        for x in range(size):
            total = [0.0, 0.0, 0.0]
            coverage = 0.0
            for sy in range(SUPERSAMPLING):
                for sx in range(SUPERSAMPLING):
                    u = -1 + (x * SUPERSAMPLING + sx + 0.5) * step
                    v = -1 + (y * SUPERSAMPLING + sy + 0.5) * step
                    colour, weight = sample(u, v)
                    coverage += weight
                    for i in range(3):
                        total[i] += colour[i] * weight
            n = SUPERSAMPLING * SUPERSAMPLING
            if coverage == 0:
                row.append((0, 0, 0, 0))
            else:
                rgb = tuple(round(c / coverage) for c in total)
                row.append(rgb + (round(255 * coverage / n),))
        rows.append(row)
    return rows


def png_bytes(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def bitmap_bytes(rows):
    """A 32-bit icon bitmap: header with doubled height, colour rows bottom-up, then the
    1-bit mask rows (set where fully transparent), each padded to 32 bits."""
    size = len(rows)
    mask_stride = (size + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, size * size * 4 + mask_stride * size, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def icon_bytes(images):
    """images: (size, bytes) pairs."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("client.ico")
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png_bytes(rows) if size >= 256 else bitmap_bytes(rows)))
    out.write_bytes(icon_bytes(images))
    print(f"{out}: {', '.join(str(s) for s in SIZES)} px")


if __name__ == "__main__":
    main()
