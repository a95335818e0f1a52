"""Writes 24-bit Windows bitmaps, for the scripts that draw Kivo's own pictures."""
import struct


def write_bmp(path, width, height, pixel, pixels_per_metre=3780):
    """pixel(x, y) gives (r, g, b) for column x and row y, row 0 at the top."""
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
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data),
                       pixels_per_metre, pixels_per_metre, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)
