"""The home-screen icons, drawn here: an orange ball with a bite out of it on the game's dark blue.
The plain icon has rounded corners; the maskable one fills its square and keeps the ball inside the
middle 80 %, which every launcher's mask leaves whole."""
import struct
import zlib

BACKGROUND = (27, 29, 42)
BALL = (242, 158, 64)
SHINE = (255, 214, 150)


def png(size, rgba_rows):
    """A PNG file of `size` x `size` pixels from rows of RGBA bytes."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rgba_rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def inside_rounded_square(x, y, size, radius):
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y, size, ball_radius, rounded):
    if rounded and not inside_rounded_square(x, y, size, size * 0.18):
        return (0, 0, 0, 0)
    c = size / 2
    in_ball = (x - c) ** 2 + (y - c) ** 2 <= ball_radius ** 2
    # The bite: a circle off the ball's upper right.
    bite = (x - c - 0.8 * ball_radius) ** 2 + (y - c + 0.65 * ball_radius) ** 2 <= (0.42 * ball_radius) ** 2
    if in_ball and not bite:
        shine = (x - c + 0.38 * ball_radius) ** 2 + (y - c + 0.38 * ball_radius) ** 2 <= (0.2 * ball_radius) ** 2
        return (*(SHINE if shine else BALL), 255)
    return (*BACKGROUND, 255)


def icon(size, maskable=False):
    # A maskable icon's ball stays within the middle 80 %; a plain one may fill more.
    ball_radius = size * (0.3 if maskable else 0.36)
    rows = []
    for y in range(size):
        rows.append(bytes(v for x in range(size) for v in colour_at(x + 0.5, y + 0.5, size, ball_radius, not maskable)))
    return png(size, rows)


def write_icons(folder):
    """Writes the icons into `folder` and returns their manifest entries."""
    entries = []
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        (folder / name).write_bytes(icon(size, maskable))
        entries.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png",
                        "purpose": "maskable" if maskable else "any"})
    return entries
