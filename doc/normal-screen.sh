#!/bin/bash
# Makes doc/normal-screen.png from the program's own output: a normal run
# on the sample list in an 80x25 tmux pane, the pane captured with its
# colours, turned into a text-mode screen image (code-page-437 codes and
# attributes) and rendered by ansilove. Run it by hand when the screen
# changes; the picture is committed.
#
# Usage: doc/normal-screen.sh [GAGWIRE_BINARY]   (needs tmux, ansilove, python3)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
gagwire=$(realpath "${1:-$here/../build/gagwire}")
for tool in tmux ansilove python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

scratch=$(mktemp -d)
server=gagwire-doc-$$
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
cp "$here/../examples/GAGWIRE.DAT" "$scratch/"
printf ' 1 \r\n' >"$scratch/GAGWIRE.CNT"

tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 -s doc \
  "cd '$scratch' && '$gagwire'; touch done; sleep 60"
for _ in $(seq 50); do [ -e "$scratch/done" ] && break; sleep 0.1; done
tmux -L "$server" capture-pane -t doc -p -e -N >"$scratch/capture.txt"

python3 - "$scratch/capture.txt" "$scratch/screen.bin" <<'PYTHON'
import re
import sys

# The terminal shows the VGA palette in 24-bit colours; map each back.
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
ANSI = [0, 4, 2, 6, 1, 5, 3, 7]


def nearest(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], rgb)))


foreground, background, blink = 7, 0, 0
image = bytearray()
with open(sys.argv[1], encoding="utf-8") as capture:
    rows = capture.read().split("\n")[:25]
for line in rows:
    cells, at = [], 0
    while at < len(line):
        sgr = re.match(r"\x1b\[([0-9;:]*)m", line[at:])
        if sgr:
            params = [int(p or 0) for p in re.split("[;:]", sgr.group(1))] or [0]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    foreground, background, blink = 7, 0, 0
                elif p in (38, 48) and params[i + 1] == 2:
                    colour = nearest(params[i + 2:i + 5])
                    i += 4
                    if p == 38:
                        foreground = colour
                    else:
                        background = colour
                elif 30 <= p <= 37:
                    foreground = ANSI[p - 30]
                elif 90 <= p <= 97:
                    foreground = ANSI[p - 90] + 8
                elif 40 <= p <= 47:
                    background = ANSI[p - 40]
                elif p == 39:
                    foreground = 7
                elif p == 49:
                    background = 0
                elif p == 5:
                    blink = 1
                elif p == 25:
                    blink = 0
                i += 1
            at += sgr.end()
            continue
        try:
            code = line[at].encode("cp437")[0]
        except UnicodeEncodeError:
            code = ord("?")
        cells.append((code, blink << 7 | background << 4 | foreground))
        at += 1
    for code, attribute in (cells + [(32, 7)] * 80)[:80]:
        image += bytes([code, attribute])
image += bytes([32, 7]) * (80 * 25 - len(image) // 2)
with open(sys.argv[2], "wb") as out:
    out.write(image)
PYTHON

ansilove -q -t bin -c 80 -o "$here/normal-screen.png" "$scratch/screen.bin" >/dev/null
echo "wrote $here/normal-screen.png"
