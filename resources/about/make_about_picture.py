#!/usr/bin/env python3
"""Draws the about dialog's picture: a lit sphere over a grid floor, 145 x 126, 24-bit BMP.

Run from anywhere: python3 resources/about/make_about_picture.py  (writes about.bmp beside it).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bmp24 import write_bmp  # noqa: E402

WIDTH, HEIGHT = 145, 126


def shade(x, y):
    """The colour (r, g, b) of one pixel, 0..255 each; y grows downwards."""
    # Sky: dark blue at the top, lighter towards the horizon.
    horizon = 84
    if y < horizon:
        t = y / horizon
        colour = (int(10 + 30 * t), int(20 + 50 * t), int(60 + 90 * t))
    else:
        # Floor with a perspective grid.
        depth = (y - horizon + 1) / (HEIGHT - horizon)
        u = (x - WIDTH / 2) / (depth * 40 + 1e-9)
        v = 1.0 / depth
        line = (abs(u - round(u)) < 0.06 * v) or (abs(v * 3 - round(v * 3)) < 0.08 * v)
        base = int(30 + 40 * depth)
        colour = (0, base + (120 if line else 0), base // 2 + (40 if line else 0))
    # Sphere lit from the upper left, with a highlight.
    cx, cy, radius = 72, 58, 34
    dx, dy = (x - cx) / radius, (y - cy) / radius
    d2 = dx * dx + dy * dy
    if d2 <= 1.0:
        nz = math.sqrt(1.0 - d2)
        lx, ly, lz = -0.5, -0.6, 0.62
        diffuse = max(0.0, dx * lx + dy * ly + nz * lz)
        hx, hy, hz = lx, ly, lz + 1.0
        hn = math.sqrt(hx * hx + hy * hy + hz * hz)
        specular = max(0.0, (dx * hx + dy * hy + nz * hz) / hn) ** 40
        r = 0.15 + 0.85 * diffuse
        colour = tuple(min(255, int(255 * (c * r) + 255 * specular))
                       for c in (0.95, 0.45, 0.1))
    return colour


if __name__ == "__main__":
    write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), "about.bmp"), WIDTH, HEIGHT, shade)
