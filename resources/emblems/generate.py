#!/usr/bin/env python3
"""Writes the two emblem pictures of the printed page as 24-bit Windows bitmaps.

vorlan1.bmp (92 x 41): a wire cube on a deep blue field with three light bars.
emblem1.bmp (95 x 51): a letter K of blocks on an orange disc, on white.
Run from this folder: python3 generate.py
"""
import struct


def write_bmp(path, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom row first
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def on_segment(x, y, a, b):
    (x0, y0), (x1, y1) = a, b
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    return any(round(x0 + (x1 - x0) * i / steps) == x and round(y0 + (y1 - y0) * i / steps) == y
               for i in range(steps + 1))


CUBE_FRONT = [(6, 12), (24, 12), (24, 34), (6, 34)]
CUBE_BACK = [(14, 5), (32, 5), (32, 27), (14, 27)]
CUBE_EDGES = ([(CUBE_FRONT[i], CUBE_FRONT[(i + 1) % 4]) for i in range(4)] +
              [(CUBE_BACK[i], CUBE_BACK[(i + 1) % 4]) for i in range(4)] +
              [(CUBE_FRONT[i], CUBE_BACK[i]) for i in range(4)])


def first_emblem(x, y):
    if any(on_segment(x, y, a, b) for a, b in CUBE_EDGES):
        return (150, 230, 255)
    for top, length in ((9, 48), (19, 40), (29, 32)):
        if 40 <= x < 40 + length and top <= y < top + 4:
            return (255, 210, 60)
    return (10, 30, 110)


def second_emblem(x, y):
    cx, cy, radius = 47, 25, 23
    inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    if not inside:
        return (255, 255, 255)
    # The letter K: a stem and two arms, each four pixels thick.
    stem = 34 <= x < 40 and 11 <= y < 40
    arm = 40 <= x < 60 and (abs((y - 25) + (x - 40) * 0.75) < 2.5 or
                            abs((y - 25) - (x - 40) * 0.75) < 2.5)
    if stem or (arm and 11 <= y < 40):
        return (255, 255, 255)
    return (235, 120, 20)


write_bmp("vorlan1.bmp", 92, 41, first_emblem)
write_bmp("emblem1.bmp", 95, 51, second_emblem)
