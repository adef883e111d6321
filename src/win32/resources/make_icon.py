#!/usr/bin/env python3
"""Writes inveditor.ico: a wooden chest with iron bands and a brass lock, drawn
at 16, 24, 32 and 48 pixels (32-bit colour with alpha). Run it again after a
change and commit the result; the build only reads the .ico."""

import os
import struct

SIZES = (16, 24, 32, 48)
SAMPLES = 4  # per pixel and axis, for smooth edges

OUTLINE = (58, 34, 16)
LID = (176, 112, 58)
BODY = (146, 88, 42)
GRAIN = (120, 70, 32)
IRON = (96, 100, 108)
BRASS = (232, 186, 62)
KEYHOLE = (40, 28, 18)


def inside_rounded(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    """The chest on a unit square; None outside it."""
    if not inside_rounded(x, y, 0.06, 0.16, 0.94, 0.92, 0.10):
        return None
    if not inside_rounded(x, y, 0.11, 0.21, 0.89, 0.87, 0.06):
        return OUTLINE
    lock = inside_rounded(x, y, 0.40, 0.38, 0.60, 0.62, 0.03)
    if lock:
        if (x - 0.5) ** 2 + (y - 0.47) ** 2 <= 0.035 ** 2 or (
            abs(x - 0.5) <= 0.018 and 0.47 <= y <= 0.56
        ):
            return KEYHOLE
        return BRASS
    if 0.40 <= y <= 0.46:
        return OUTLINE  # where the lid meets the body
    if abs(x - 0.27) <= 0.05 or abs(x - 0.73) <= 0.05:
        return IRON
    if y < 0.40:
        return LID
    return GRAIN if int((y - 0.46) / 0.13) % 2 and abs((y - 0.46) % 0.13 - 0.065) < 0.012 else BODY


def render(size):
    """Rows from the bottom up, as BGRA bytes."""
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            row += bytes((b // a, g // a, r // a, 255 * a // n)) if a else bytes(4)
        rows.append(bytes(row))
    return b"".join(reversed(rows))


def image_entry(size):
    pixels = render(size)
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return header + pixels + bytes(mask_row * size)


def main():
    images = [image_entry(s) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "inveditor.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
