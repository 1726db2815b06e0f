#!/usr/bin/env python3
"""Draws the application icon, munchfire.png: a flame over a 2 x 2 grid of merge cells on a
rounded tile. Pure Python (zlib only), so that the icon can be rebuilt anywhere:
    python3 packaging/make_icon.py [OUT.png] [SIZE]
"""
import math
import struct
import sys
import zlib


def smooth(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def rounded_box(px, py, cx, cy, half, radius):
    """Signed distance to a rounded square centred at (cx, cy)."""
    qx = abs(px - cx) - (half - radius)
    qy = abs(py - cy) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def flame(px, py):
    """Signed distance (roughly) to a teardrop flame whose round base sits at (0.5, 0.45)."""
    cx, cy, r, tip = 0.5, 0.45, 0.15, 0.10
    dx, dy = px - cx, py - cy
    if dy >= 0.0:
        return math.hypot(dx, dy) - r
    lean_tip = 0.06
    if py <= tip:
        return math.hypot(dx - lean_tip, py - tip)
    # Above the base the width narrows to a point at the tip, leaning a little to the right.
    t = -dy / (cy - tip)
    width = r * math.sqrt(max(0.0, 1.0 - t * t)) * (1.0 - 0.35 * t)
    return abs(dx - lean_tip * t * t) - width


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def pixel(x, y, size):
    px, py = (x + 0.5) / size, (y + 0.5) / size
    aa = 1.5 / size
    colour = (0.0, 0.0, 0.0)
    tile = rounded_box(px, py, 0.5, 0.5, 0.47, 0.12)
    alpha = 1.0 - smooth(-aa, aa, tile)
    # A warm dark tile, lighter towards the top.
    colour = blend((0.16, 0.07, 0.10), (0.36, 0.14, 0.16), 1.0 - py)
    # The 2 x 2 grid of cells under the flame.
    for cx, cy, fill in ((0.40, 0.72, (0.98, 0.80, 0.36)), (0.60, 0.72, (0.55, 0.83, 0.95)),
                         (0.40, 0.88, (0.55, 0.83, 0.95)), (0.60, 0.88, (0.98, 0.80, 0.36))):
        cell = rounded_box(px, py, cx, cy, 0.065, 0.025)
        colour = blend(colour, fill, (1.0 - smooth(-aa, aa, cell)) * 0.9)
    # The flame: yellow core, orange rim, with a soft glow around it.
    d = flame(px, py)
    colour = blend(colour, (1.0, 0.45, 0.12), (1.0 - smooth(0.0, 0.08, d)) * 0.35)
    inner = 1.0 - smooth(-aa, aa, d)
    heat = smooth(-0.12, 0.0, d)
    colour = blend(colour, blend((1.0, 0.93, 0.45), (1.0, 0.42, 0.10), heat), inner)
    return tuple(int(round(min(1.0, max(0.0, c)) * 255)) for c in colour) + (int(alpha * 255),)


def write_png(path, size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y, size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    write_png(sys.argv[1] if len(sys.argv) > 1 else "packaging/munchfire.png",
              int(sys.argv[2]) if len(sys.argv) > 2 else 256)
