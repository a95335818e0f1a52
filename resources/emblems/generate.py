#!/usr/bin/env python3
"""Writes the two emblem pictures of the printed page as 24-bit Windows bitmaps.

vorlan1.bmp (92 x 41): a wire cube on a deep blue field with three light bars.
emblem1.bmp (95 x 51): a letter K of blocks on an orange disc, on white.
Run from this folder: python3 generate.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bmp24 import write_bmp  # noqa: E402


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


write_bmp("vorlan1.bmp", 92, 41, first_emblem, 2835)
write_bmp("emblem1.bmp", 95, 51, second_emblem, 2835)
