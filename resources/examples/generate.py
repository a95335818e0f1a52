#!/usr/bin/env python3
"""Writes the example models of this folder (T3G: code page 1251, CR LF)."""
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def num(v):
    v = round(v, 2)
    if v == int(v):
        return str(int(v))
    return f"{v:.2f}"


def prim(kind, colour, points):
    coords = " ".join(f"{num(x)} {num(y)} {num(z)}" for x, y, z in points)
    return f" 2 {kind} {colour} {len(points)} {coords} "


def write(name, comments, records):
    lines = list(comments) + records
    text = "\r\n".join(lines) + "\r\n"
    (HERE / name).write_bytes(text.encode("cp1251"))


def cube():
    h = 100
    faces = [  # counter-clockwise seen from outside
        (12, [(-h, -h, h), (h, -h, h), (h, h, h), (-h, h, h)]),      # front
        (9, [(h, -h, -h), (-h, -h, -h), (-h, h, -h), (h, h, -h)]),   # back
        (10, [(-h, -h, -h), (-h, -h, h), (-h, h, h), (-h, h, -h)]),  # left
        (11, [(h, -h, h), (h, -h, -h), (h, h, -h), (h, h, h)]),      # right
        (14, [(-h, -h, -h), (h, -h, -h), (h, -h, h), (-h, -h, h)]),  # bottom
        (13, [(-h, h, h), (h, h, h), (h, h, -h), (-h, h, -h)]),      # lid
    ]
    records = [f" 1 {len(faces)} 0 0 0 0 0 0"]
    records += [prim(4, c, pts) for c, pts in faces]
    records.append(" 3 1 0 120 0 4 21 22 23 24 ")
    write("cube.t3g", ["Куб с крышкой: клавиша 1 или Backspace открывает и закрывает крышку"], records)


def wireframe():
    records = []
    # a house outline: walls, roof, door, as line strips
    records.append(prim(3, 15, [(-120, -100, 0), (120, -100, 0), (120, 40, 0), (0, 130, 0),
                                (-120, 40, 0), (-120, -100, 0)]))
    records.append(prim(3, 14, [(-30, -100, 0), (-30, -20, 0), (30, -20, 0), (30, -100, 0)]))
    records.append(prim(3, 11, [(60, 0, 0), (100, 0, 0), (100, 30, 0), (60, 30, 0), (60, 0, 0)]))
    # a spiral round the house
    spiral = [(150 * math.cos(t / 6), -110 + t * 4.5, 150 * math.sin(t / 6)) for t in range(0, 56)]
    records.append(prim(3, 10, spiral))
    records.insert(0, f" 1 {len(records)} 0 0 0 0 0 0")
    write("wireframe.t3g", ["Каркас: ломаные линии"], records)


def points():
    records = []
    colours = [9, 10, 11, 12, 13, 14, 15]
    for ring in range(7):
        phi = math.pi * (ring + 1) / 8
        pts = []
        for k in range(24):
            theta = 2 * math.pi * k / 24
            pts.append((120 * math.sin(phi) * math.cos(theta), 120 * math.cos(phi),
                        120 * math.sin(phi) * math.sin(theta)))
        records.append(prim(1, colours[ring], pts))
    records.insert(0, f" 1 {len(records)} 0 0 0 0 0 0")
    write("points.t3g", ["Облако точек: сфера"], records)


if __name__ == "__main__":
    cube()
    wireframe()
    points()
