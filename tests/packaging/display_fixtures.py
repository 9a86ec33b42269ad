"""Writes display files that hold every colour and every glyph a board shows.

Usage: display_fixtures.py DIRECTORY
       display_fixtures.py --steady IN.pcb OUT.pcb

Writes DIRECTORY/colours.pcb (each of the 256 @X codes before a letter, a
full block and a blank, 16 codes a line) and DIRECTORY/glyphs.pcb (every
byte a line may hold, 64 a line, and a line longer than the 80 columns of
a caller's screen). Left out of the glyphs: CR, which ends a line; LF,
which a renderer takes for a line end; the end-of-file byte; ESC, which
no ANSI art can show as a glyph; and "@", which the renderer never draws.

With --steady, copies IN.pcb with the blink bit of every @X code off:
the picture a renderer that shows no blink draws of it.
"""

import os
import re
import sys

HEX = "0123456789ABCDEF"
LEFT_OUT = {0x0A, 0x0D, 0x1A, 0x1B, 0x40}


def colours():
    out = b""
    for background in range(16):
        for foreground in range(16):
            out += f"@X{HEX[background]}{HEX[foreground]}".encode() + b"X\xdb "
        out += b"\r\n"
    return out


def glyphs():
    codes = [code for code in range(1, 256) if code not in LEFT_OUT]
    out = b""
    for start in range(0, len(codes), 64):
        out += b"@X07" + bytes(codes[start:start + 64]) + b"\r\n"
    return out + b"@X1F" + bytes(range(0x41, 0x5B)) * 4 + b"@X07\r\n"


def steady(text):
    return re.sub(rb"@X([0-9A-Fa-f])([0-9A-Fa-f])",
                  lambda m: b"@X" + HEX[int(m.group(1), 16) & 7].encode() + m.group(2), text)


def main():
    if sys.argv[1] == "--steady":
        with open(sys.argv[2], "rb") as source, open(sys.argv[3], "wb") as target:
            target.write(steady(source.read()))
        return
    for name, text in (("colours.pcb", colours()), ("glyphs.pcb", glyphs())):
        with open(os.path.join(sys.argv[1], name), "wb") as f:
            f.write(text)


if __name__ == "__main__":
    main()
