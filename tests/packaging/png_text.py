"""Reads the text of rows of an 80-column text picture, by the glyphs.

Usage: png_text.py --sheet
       png_text.py SHEET.png PICTURE.png ROW...

With --sheet, writes to standard output a PCBoard display file that holds
every code-page-437 glyph from 20 to FE (hexadecimal), 64 a row, for the
renderer to draw. Given that picture as SHEET.png, reads each ROW (0-based)
of PICTURE.png by matching the shape of each cell (which pixels differ from
the cell's background) against the sheet's, and prints the row's text as
UTF-8 through the code page 437 table, trailing blanks removed; a cell that
matches no glyph prints as U+FFFD. The renderer draws no "@", which so
reads as a blank, and a full block has no background to tell it by.
"""

import sys

from png_cells import COLUMNS, read_png

# The renderer takes "@" and what follows for a code of the board, so "@"
# comes last, at the end of its row.
CODES = [c for c in range(0x20, 0x7F) if c != 0x40] + list(range(0x80, 0xFF)) + [0x40]
PER_ROW = 64
CELL_HEIGHT = 16


def sheet():
    """The display file of every glyph."""
    out = b""
    for start in range(0, len(CODES), PER_ROW):
        out += b"@X07" + bytes(CODES[start:start + PER_ROW]) + b"\r\n"
    return out


def cell_shape(picture, row, column):
    """The pixels of a cell that differ from its background: black where
    the cell has black, else its most common colour (a full block is all
    foreground)."""
    width, _, rows, palette = picture
    cell_width = width // COLUMNS
    pixels = [rows[y][x]
              for y in range(row * CELL_HEIGHT, (row + 1) * CELL_HEIGHT)
              for x in range(column * cell_width, (column + 1) * cell_width)]
    blacks = [p for p in set(pixels) if tuple(palette[p]) == (0, 0, 0)]
    background = blacks[0] if blacks else max(set(pixels), key=pixels.count)
    return tuple(p != background for p in pixels)


def main():
    if sys.argv[1:] == ["--sheet"]:
        sys.stdout.buffer.write(sheet())
        return
    glyphs = read_png(sys.argv[1])
    shapes = {}
    for index, code in enumerate(CODES):
        shape = cell_shape(glyphs, index // PER_ROW, index % PER_ROW)
        shapes.setdefault(shape, code)  # a shape drawn twice names the first code
    picture = read_png(sys.argv[2])
    for row_arg in sys.argv[3:]:
        row = int(row_arg)
        if (row + 1) * CELL_HEIGHT > picture[1]:
            print("")
            continue
        text = ""
        for column in range(COLUMNS):
            code = shapes.get(cell_shape(picture, row, column))
            text += "\ufffd" if code is None else bytes([code]).decode("cp437")
        print(text.rstrip(" "))


if __name__ == "__main__":
    main()
