"""Reads the colours of character cells from an 80-column text picture.

Usage: png_cells.py PICTURE.png ROW:COLUMN...

For each cell (0-based row and column of an 80-column picture) prints
"ROW:COLUMN FOREGROUND/BACKGROUND" in PC palette names: the background is
the colour most of the cell's pixels have, the foreground the other one
("none" for a cell of one colour, such as a blank). Reads the 8-bit or
lower palette PNGs a text renderer writes, with the standard library only.
"""

import struct
import sys
import zlib

PALETTE = {
    (0x00, 0x00, 0x00): "black", (0x00, 0x00, 0xAA): "blue",
    (0x00, 0xAA, 0x00): "green", (0x00, 0xAA, 0xAA): "cyan",
    (0xAA, 0x00, 0x00): "red", (0xAA, 0x00, 0xAA): "magenta",
    (0xAA, 0x55, 0x00): "brown", (0xAA, 0xAA, 0xAA): "lightgrey",
    (0x55, 0x55, 0x55): "darkgrey", (0x55, 0x55, 0xFF): "lightblue",
    (0x55, 0xFF, 0x55): "lightgreen", (0x55, 0xFF, 0xFF): "lightcyan",
    (0xFF, 0x55, 0x55): "lightred", (0xFF, 0x55, 0xFF): "lightmagenta",
    (0xFF, 0xFF, 0x55): "yellow", (0xFF, 0xFF, 0xFF): "white",
}
COLUMNS = 80


def read_png(path):
    """The picture as (width, height, rows of palette indexes, palette)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    at, idat, palette = 8, b"", []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if colour_type != 3 or interlace != 0 or depth not in (1, 2, 4, 8):
        sys.exit(f"{path}: expected a non-interlaced palette PNG")
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    step = max(1, depth // 8)
    prior, rows = bytearray(stride), []
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = prior[i]
            corner = prior[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        per_byte, mask = 8 // depth, (1 << depth) - 1
        rows.append([(row[x // per_byte] >> (8 - depth - (x % per_byte) * depth)) & mask
                     for x in range(width)])
        prior = row
    return width, height, rows, palette


def cell_colours(picture, row, column):
    """The (foreground, background) names of a cell, as the usage says;
    None for a cell below the picture."""
    width, height, rows, palette = picture
    cell_width = width // COLUMNS
    cell_height = 16
    if (row + 1) * cell_height > height:
        return None
    counts = {}
    for y in range(row * cell_height, (row + 1) * cell_height):
        for x in range(column * cell_width, (column + 1) * cell_width):
            colour = PALETTE.get(palette[rows[y][x]], "unknown")
            counts[colour] = counts.get(colour, 0) + 1
    ranked = sorted(counts, key=counts.get, reverse=True)
    return (ranked[1] if len(ranked) > 1 else "none"), ranked[0]


def main():
    picture = read_png(sys.argv[1])
    for cell_arg in sys.argv[2:]:
        row, column = (int(part) for part in cell_arg.split(":"))
        colours = cell_colours(picture, row, column)
        if colours is None:
            print(f"{cell_arg} outside/outside")
            continue
        print(f"{cell_arg} {colours[0]}/{colours[1]}")


if __name__ == "__main__":
    main()
