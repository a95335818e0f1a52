#!/usr/bin/env python3
"""Writes the example models of this folder (T3G: code page 1251, CR LF).

    generate.py [T3G_TOOL]

With the path of the built t3g tool it also writes scene.t3g, three models merged and saved
by `t3g save` exactly as the viewer's save writes them.
"""
import math
import pathlib
import subprocess
import sys
import tempfile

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


def box(x0, y0, z0, x1, y1, z1):
    """The six faces of a box, counter-clockwise seen from outside."""
    return [
        [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],  # front
        [(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)],  # back
        [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)],  # left
        [(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)],  # right
        [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],  # bottom
        [(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)],  # top
    ]


class Model:
    """Primitives with their running vertex numbers, for motion groups over whole parts."""

    def __init__(self, scale=1.0, lift=0.0):
        """scale and lift place the model as drawn: each point (x, y, z) is written as
        scale * (x, y + lift, z), each motion by scale."""
        self.records = []
        self.vertices = 0
        self.scale = scale
        self.lift = lift

    def place(self, point):
        x, y, z = point
        return (x * self.scale, (y + self.lift) * self.scale, z * self.scale)

    def add(self, kind, colour, points):
        first = self.vertices + 1
        self.records.append(prim(kind, colour, [self.place(p) for p in points]))
        self.vertices += len(points)
        return list(range(first, self.vertices + 1))

    def add_box(self, colours, *corners):
        numbers = []
        for colour, face in zip(colours, box(*corners)):
            numbers += self.add(4, colour, face)
        return numbers

    def group(self, number, dx, dy, dz, numbers):
        listed = " ".join(str(n) for n in numbers)
        dx, dy, dz = (d * self.scale for d in (dx, dy, dz))
        self.records.append(f" 3 {number} {num(dx)} {num(dy)} {num(dz)} {len(numbers)} {listed} ")

    def write(self, name, comments):
        primitives = sum(1 for r in self.records if r.startswith(" 2 "))
        write(name, comments, [f" 1 {primitives} 0 0 0 0 0 0"] + self.records)


def chest():
    """A chest of drawers: keys 1 to 3 pull the drawers out, 4 lifts the lid, 5 swings the
    handle bar up; Backspace moves every part at once, and again brings them back.

    Drawn from y = -150 (the feet) to 230 (the top of the bar): lowered by the middle of that
    and made smaller so that the whole chest, bar included, is in the viewer's first frame."""
    m = Model(scale=0.7, lift=-40)
    grey, dark = [7] * 6, [8] * 6
    # the body: back, two sides, bottom (open at the front and the top)
    m.add(4, 8, [(100, -150, -100), (-100, -150, -100), (-100, 150, -100), (100, 150, -100)])
    m.add(4, 7, [(-100, -150, -100), (-100, -150, 100), (-100, 150, 100), (-100, 150, -100)])
    m.add(4, 7, [(100, -150, 100), (100, -150, -100), (100, 150, -100), (100, 150, 100)])
    m.add(4, 8, [(-100, -150, -100), (100, -150, -100), (100, -150, 100), (-100, -150, 100)])
    drawer_colours = [12, 10, 9]
    for d, colour in enumerate(drawer_colours):
        top = 140 - d * 100
        part = m.add_box([colour, grey[0], colour, colour, dark[0], grey[0]],
                         -95, top - 90, -90, 95, top, 100)
        part += m.add(2, 15, [(-30, top - 45, 101), (30, top - 45, 101)])  # handle
        m.group(d + 1, 0, 0, 150, part)
    lid = m.add_box([14] * 6, -105, 150, -105, 105, 165, 105)
    m.group(4, 0, 90, 0, lid)
    bar = m.add(3, 11, [(-105, 170, 0), (-105, 230, 0), (105, 230, 0), (105, 170, 0)])
    m.group(4, 0, 90, 0, bar)  # rides on the lid
    m.group(5, 0, 40, 0, bar[1:3])  # and stretches up on its own
    m.write("chest.t3g", ["Комод: клавиши 1, 2, 3 выдвигают ящики, 4 поднимает крышку, 5 - ручку;",
                          "Backspace двигает все части сразу"])


def colours():
    """Every colour 0..15 as a tile, a frame of line segments round it and a row of points."""
    m = Model()
    for c in range(16):
        x = -165 + (c % 4) * 110
        y = 120 - (c // 4) * 80
        m.add(4, c, [(x - 40, y - 25, 0), (x + 40, y - 25, 0), (x + 40, y + 25, 0), (x - 40, y + 25, 0)])
        corners = [(x - 47, y - 32, 0), (x + 47, y - 32, 0), (x + 47, y + 32, 0), (x - 47, y + 32, 0)]
        segments = []
        for k in range(4):
            segments += [corners[k], corners[(k + 1) % 4]]
        m.add(2, c, segments)
        m.add(1, c, [(x - 36 + 12 * k, y - 36, 0) for k in range(7)])
    m.write("colours.t3g", ["Все цвета 0..15: плитки, рамки из отрезков и ряды точек"])


def scene(tool):
    """Three models side by side, merged and written by the tool's save."""
    with tempfile.TemporaryDirectory() as folder:
        parts = []
        def part(name, model, comment):
            path = pathlib.Path(folder) / name
            lines = [comment, f" 1 {sum(1 for r in model.records if r.startswith(' 2 '))} 0 0 0 0 0 0"]
            path.write_bytes(("\r\n".join(lines + model.records) + "\r\n").encode("cp1251"))
            parts.append(name)

        house = Model()
        house.add_box([12, 12, 4, 4, 8, 8], -220, -120, -60, -80, 20, 60)
        house.add(4, 6, [(-230, 20, 65), (-70, 20, 65), (-150, 100, 0)])
        house.add(4, 6, [(-70, 20, -65), (-230, 20, -65), (-150, 100, 0)])
        door = house.add(4, 14, [(-170, -120, 61), (-130, -120, 61), (-130, -40, 61), (-170, -40, 61)])
        house.group(1, 40, 0, 0, door)
        part("house.t3g", house, "Домик: клавиша 1 открывает дверь")

        tree = Model()
        tree.add_box([6] * 6, -15, -120, -15, 15, -20, 15)
        for k in range(3):
            r, y = 70 - 20 * k, -20 + 50 * k
            ring = [(r * math.cos(t * math.pi / 4), y, r * math.sin(t * math.pi / 4)) for t in range(9)]
            tree.add(3, 2, ring)
            tree.add(2, 10, [p for q in ring[:8] for p in ((0, y + 60, 0), q)])
        part("tree.t3g", tree, "Дерево: ломаные и отрезки")

        stars = Model()
        stars.add(1, 15, [(170 + 60 * math.cos(t / 3), 40 * math.sin(t / 2), 60 * math.sin(t / 3))
                          for t in range(19)])
        top = stars.add(1, 14, [(170, 140, 0), (150, 120, 0), (190, 120, 0)])
        stars.group(2, 0, -60, 0, top)
        part("stars.t3g", stars, "Звёзды: клавиша 2 опускает верхние точки")

        # Run in the parts' folder so the file names the saver records are the bare names.
        tool = str(pathlib.Path(tool).resolve())
        subprocess.run([tool, "save", "-o", str(HERE / "scene.t3g")] + parts, cwd=folder, check=True)


if __name__ == "__main__":
    cube()
    wireframe()
    points()
    chest()
    colours()
    if len(sys.argv) > 1:
        scene(sys.argv[1])
