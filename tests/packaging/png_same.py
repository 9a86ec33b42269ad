"""Tells whether two pictures of 80-column text are the same, pixel for pixel.

Usage: png_same.py FIRST.png SECOND.png

Exits 0 when both have the same size and every pixel the same colour
(palette indexes may differ); otherwise prints the size of each or the
first character cells (0-based row:column) where they part, and exits 1.
"""

import sys

from png_cells import COLUMNS, read_png

CELL_HEIGHT = 16


def colours(path):
    width, height, rows, palette = read_png(path)
    return width, height, [[palette[index] for index in row] for row in rows]


def main():
    first, second = sys.argv[1], sys.argv[2]
    width, height, a = colours(first)
    other_width, other_height, b = colours(second)
    if (width, height) != (other_width, other_height):
        print(f"{first} is {width}x{height}, {second} is {other_width}x{other_height}")
        sys.exit(1)
    cell_width = width // COLUMNS
    cells = sorted({(y // CELL_HEIGHT, x // cell_width)
                    for y in range(height) for x in range(width) if a[y][x] != b[y][x]})
    if cells:
        shown = " ".join(f"{row}:{column}" for row, column in cells[:12])
        print(f"{len(cells)} cells differ: {shown}")
        sys.exit(1)


if __name__ == "__main__":
    main()
