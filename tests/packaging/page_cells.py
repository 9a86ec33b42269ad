"""Reads the cells of a web page of `gagwire-admin render` as a browser shows
them, and compares them with a renderer's picture of the display file.

Usage: page_cells.py --probe PAGE.html PROBE.html
       page_cells.py DOM.html PICTURE.png STEADY.png TEXT [--ice-colors]

With --probe, copies PAGE.html with a script added that asks the browser,
once the page is laid out, for each character of the screen: its row and
column, its colour and background as the style sheet made them, whether it
blinks, whether screen readers skip it, and its width; and leaves them in
the page as JSON, for the browser's dump of the page.

Given that dump, compares each of the 80 cells of every row with
PICTURE.png (the display file drawn by a renderer, which shows a blinking
background bright) for a page written with --ice-colors, or with
STEADY.png (the same display file drawn without blink) otherwise, where
the cells that differ between the two pictures must blink (and no other). Then checks
that the page's text is TEXT (what `gagwire-admin preview --color=never`
shows), that every cell is as wide as every other (a monospace font with
the box-drawing glyphs), and that screen readers skip the drawing glyphs
and nothing else. Prints what screen readers read, one row a line; exits 1
with the cells that differ.
"""

import html
import json
import re
import sys

from png_cells import COLUMNS, PALETTE, cell_colours, read_png

PROBE = """<script>
for (const animation of document.getAnimations()) animation.cancel();
const screen = document.querySelector("pre.gagwire-screen");
const rows = [[]];
const walker = document.createTreeWalker(screen, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const style = getComputedStyle(node.parentElement);
  const hidden = node.parentElement.closest("[aria-hidden=true]") !== null;
  let at = 0;
  for (const character of node.data) {
    const range = document.createRange();
    range.setStart(node, at);
    at += character.length;
    range.setEnd(node, at);
    if (character === "\\n") { rows.push([]); continue; }
    rows[rows.length - 1].push([character, style.color, style.backgroundColor,
                                style.animationName, hidden,
                                range.getBoundingClientRect().width]);
  }
}
if (rows[rows.length - 1].length === 0) rows.pop();
const out = document.createElement("pre");
out.id = "gagwire-probe";
out.textContent = JSON.stringify(rows);
document.body.appendChild(out);
</script>
"""

NAMES = {f"rgb({r}, {g}, {b})": name for (r, g, b), name in PALETTE.items()}
BLANKS = {" ", "\u00a0"}
FULL_BLOCK = "\u2588"


def is_drawing(character):
    """Box drawing, blocks and shades: what screen readers should skip."""
    return "\u2500" <= character <= "\u259f"


def probe(page, out):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    with open(out, "w", encoding="utf-8") as f:
        f.write(text.replace("</body>", PROBE + "</body>"))


def shows_as(picture_cell, cell):
    """Whether a page's cell shows as the picture's (foreground,
    background); a cell of one colour in the picture is a blank, a glyph
    in its background's colour, or a full block."""
    foreground, background = picture_cell
    if cell is None:
        return foreground == "none" and background == "black"
    character, colour, paper = cell[0], NAMES.get(cell[1]), NAMES.get(cell[2])
    if foreground == "none":
        if character == FULL_BLOCK:
            return background == colour
        return background == paper and (character in BLANKS or colour == paper)
    return character not in BLANKS and {foreground, background} == {colour, paper}


def main():
    if sys.argv[1] == "--probe":
        probe(sys.argv[2], sys.argv[3])
        return
    dom, picture_path, steady_path, text_path = sys.argv[1:5]
    ice = "--ice-colors" in sys.argv[5:]
    with open(dom, encoding="utf-8") as f:
        found = re.search(r'<pre id="gagwire-probe">(.*?)</pre>', f.read(), re.S)
    if not found:
        sys.exit(f"{dom}: the browser left no cells (did the page load?)")
    rows = json.loads(html.unescape(found.group(1)))
    picture, steady = read_png(picture_path), read_png(steady_path)
    problems = []

    with open(text_path, encoding="utf-8") as f:
        expected = f.read().split("\n")[:-1]
    shown = ["".join(cell[0] for cell in row) for row in rows]
    if shown != expected:
        problems.append(f"the text differs:\n  page: {shown}\n  want: {expected}")

    for row_number in range(max(len(rows), picture[1] // 16)):
        row = rows[row_number] if row_number < len(rows) else []
        for column in range(COLUMNS):
            cell = row[column] if column < len(row) else None
            bright = cell_colours(picture, row_number, column)
            dark = cell_colours(steady, row_number, column)
            wanted = bright if ice else dark
            if wanted is None:
                wanted = ("none", "black")
            # A full block hides its background, and so whether it blinks.
            blinks = not ice and bright != dark
            tells_blink = cell is not None and cell[0] != FULL_BLOCK
            where = f"{row_number}:{column}"
            if not shows_as(wanted, cell):
                problems.append(f"{where}: the picture shows {wanted}, the page {cell}")
            if tells_blink and (cell[3] == "gagwire-blink") != blinks:
                problems.append(f"{where}: blinks on the page: {cell[3]}, in the file: {blinks}")
            if cell is not None and cell[4] != is_drawing(cell[0]):
                problems.append(f"{where}: {cell[0]!r} is hidden from screen readers: {cell[4]}")

    widths = {round(cell[5], 2) for row in rows for cell in row}
    if len(widths) > 1:
        problems.append(f"the cells are not all of one width: {sorted(widths)}")

    for row in rows:
        print("".join(" " if cell[4] else cell[0] for cell in row).strip())
    if problems:
        print("\n".join(problems[:20]), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
