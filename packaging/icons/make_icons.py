#!/usr/bin/env python3
"""Draws the editor's icon, a wooden chest with iron bands and a brass lock,
and writes every form of it from that one drawing:

  packaging/icons/inveditor.svg                      the scalable icon
  packaging/icons/hicolor/NxN/apps/inveditor.png     16 to 256 pixels, for the
                                                     desktop and the Qt window
  src/win32/resources/inveditor.ico                  16, 24, 32, 48 and 256
                                                     pixels, for Windows

Run it again after a change of the drawing and commit what it wrote; the
builds only read the files. With --check it writes nothing and exits 1 when a
file differs from what the drawing gives."""

import os
import struct
import sys
import zlib

PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 24, 32, 48, 256)
SAMPLES = 4  # per pixel and axis, for smooth edges

OUTLINE = (58, 34, 16)
LID = (176, 112, 58)
BODY = (146, 88, 42)
GRAIN = (120, 70, 32)
IRON = (96, 100, 108)
BRASS = (232, 186, 62)
KEYHOLE = (40, 28, 18)

# The drawing on a unit square, painted in this order: a later shape covers
# an earlier one. Each is (colour, kind, geometry):
#   "rounded" (left, top, right, bottom, radius), "rect" (left, top, right,
#   bottom), "circle" (centre x, centre y, radius).
DRAWING = (
    (OUTLINE, "rounded", (0.06, 0.16, 0.94, 0.92, 0.10)),
    (LID, "rounded", (0.11, 0.21, 0.89, 0.87, 0.06)),
    (BODY, "rounded", (0.11, 0.40, 0.89, 0.87, 0.06)),
    (GRAIN, "rect", (0.11, 0.643, 0.89, 0.667)),
    (IRON, "rect", (0.22, 0.21, 0.32, 0.87)),
    (IRON, "rect", (0.68, 0.21, 0.78, 0.87)),
    (OUTLINE, "rect", (0.11, 0.40, 0.89, 0.46)),  # where the lid meets the body
    (BRASS, "rounded", (0.40, 0.38, 0.60, 0.62, 0.03)),
    (KEYHOLE, "circle", (0.50, 0.47, 0.035)),
    (KEYHOLE, "rect", (0.482, 0.47, 0.518, 0.56)),
)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def inside(kind, geometry, x, y):
    if kind == "circle":
        cx, cy, radius = geometry
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius**2
    left, top, right, bottom = geometry[:4]
    if not (left <= x <= right and top <= y <= bottom):
        return False
    if kind == "rect":
        return True
    radius = geometry[4]
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def colour_at(x, y):
    """The colour of the topmost shape at (x, y); None outside the drawing."""
    for colour, kind, geometry in reversed(DRAWING):
        if inside(kind, geometry, x, y):
            return colour
    return None


def render(size):
    """Rows from the top down, as RGBA bytes."""
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            row += bytes((r // a, g // a, b // a, 255 * a // n)) if a else bytes(4)
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    pixels = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def bitmap(rows, size):
    """An icon image as Windows keeps it: bottom-up BGRA rows and an empty mask."""
    pixels = b"".join(bytes(row[i + j] for i in range(0, len(row), 4) for j in (2, 1, 0, 3)) for row in reversed(rows))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return header + pixels + bytes(mask_row * size)


def ico(images):
    # The 256 px image is kept as PNG, as Windows reads it; the sizes of 256
    # are written as 0 in the directory.
    entries = [png(images[s], s) if s >= 256 else bitmap(images[s], s) for s in ICO_SIZES]
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, data in zip(ICO_SIZES, entries):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(entries)


def svg():
    def number(value):
        return f"{value * 100:.1f}".rstrip("0").rstrip(".")

    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 100 100">']
    for colour, kind, geometry in DRAWING:
        fill = "#%02x%02x%02x" % colour
        if kind == "circle":
            cx, cy, radius = geometry
            lines.append(f'  <circle cx="{number(cx)}" cy="{number(cy)}" r="{number(radius)}" fill="{fill}"/>')
            continue
        left, top, right, bottom = geometry[:4]
        corner = f' rx="{number(geometry[4])}"' if kind == "rounded" else ""
        lines.append(
            f'  <rect x="{number(left)}" y="{number(top)}" width="{number(right - left)}"'
            f' height="{number(bottom - top)}"{corner} fill="{fill}"/>'
        )
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode()


def outputs():
    images = {size: render(size) for size in sorted(set(PNG_SIZES) | set(ICO_SIZES))}
    files = {os.path.join(HERE, "inveditor.svg"): svg()}
    for size in PNG_SIZES:
        path = os.path.join(HERE, "hicolor", f"{size}x{size}", "apps", "inveditor.png")
        files[path] = png(images[size], size)
    files[os.path.join(ROOT, "src", "win32", "resources", "inveditor.ico")] = ico(images)
    return files


def main():
    check = sys.argv[1:] == ["--check"]
    stale = []
    for path, data in outputs().items():
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            stale.append(os.path.relpath(path, ROOT))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("not what the drawing gives (run packaging/icons/make_icons.py):", *stale, sep="\n  ", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
