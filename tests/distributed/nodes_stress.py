#!/usr/bin/env python3
"""Nodes of one board running gagwire at once through one or more views of
the board directory (a local directory, or mounts of one shared volume that
stand for machines), with the board reading the display file and the
counter in every view meanwhile.

Prints what the runs did: how many failed and why, how many jokes were
shown more often than their turn (a repeat) or less, what the readers saw,
the counter in every view, and the runs per second. With --exact it exits 1
unless the runs were exact; with --no-failures, unless no run failed.

Usage: nodes_stress.py GAGWIRE [--dir DIR]... [--brick DIR] [--loops N]
                       [--runs N] [--jokes N] [--readers] [--exact|--no-failures]
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import threading
import time

COUNTER = re.compile(rb"^ \d+ \r\n$")


def first_line(joke):
    # Lines of different lengths, so that a display file cut short or
    # left with the tail of a longer one shows.
    return "Joke %d begins%s" % (joke, "." * (joke % 9 * 4))


def second_line(joke):
    return "and joke %d ends%s" % (joke, "!" * ((9 - joke % 9) * 4))


def whole_display(data, jokes):
    """Whether `data` is one whole display file as a run writes it."""
    lines = data.split(b"\r\n")
    if len(lines) != 12 or lines[-1] != b"" or lines[10] != b"":
        return False
    for joke in range(1, jokes + 1):
        if lines[7] == b"@X0A" + first_line(joke).encode() + b"@X70@X07":
            return lines[8] == b"@X0E" + second_line(joke).encode() + b"@X07"
    return False


class Reader(threading.Thread):
    """The board of one view: reads both files over and over."""

    def __init__(self, directory, jokes, stop):
        super().__init__(daemon=True)
        self.directory, self.jokes, self.stop = directory, jokes, stop
        self.reads = 0
        self.torn = []
        self.errors = collections.Counter()

    def read(self, name):
        try:
            with open(os.path.join(self.directory, name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None  # no display file before the first run
        except OSError as error:
            self.errors[error.strerror] += 1
            return None

    def run(self):
        while not self.stop.is_set():
            display = self.read("GAGWIRE.PCB")
            counter = self.read("GAGWIRE.CNT")
            self.reads += 1
            if display is not None and not whole_display(display, self.jokes):
                self.torn.append(("display file", display))
            if counter is not None and not COUNTER.match(counter):
                self.torn.append(("counter", counter))


def run_loop(binary, directory, runs, results):
    for _ in range(runs):
        try:
            done = subprocess.run([binary], cwd=directory, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        except OSError as error:
            # A run that could not start in the view (a stale handle for
            # the directory itself, say) is one that failed.
            results.append((-1, b"", ("cannot start: %s" % error).encode()))
            continue
        results.append((done.returncode, done.stdout, done.stderr))


def settle(directories, expected, seconds=5.0):
    """Waits until every view shows `expected` as the counter, for at most
    `seconds` (a view of a shared volume may lag behind for a moment)."""
    deadline = time.monotonic() + seconds
    while True:
        seen = []
        for directory in directories:
            try:
                with open(os.path.join(directory, "GAGWIRE.CNT"), "rb") as f:
                    seen.append(f.read())
            except OSError as error:
                seen.append(error.strerror.encode())
        if all(s == expected for s in seen) or time.monotonic() > deadline:
            return seen
        time.sleep(0.1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--dir", action="append", required=True)
    parser.add_argument("--brick", help="the volume's own copy of the directory")
    parser.add_argument("--loops", type=int, default=5, help="loops of runs at once per view")
    parser.add_argument("--runs", type=int, default=25, help="runs in each loop")
    parser.add_argument("--jokes", type=int, default=50)
    parser.add_argument("--readers", action="store_true")
    parser.add_argument("--exact", action="store_true")
    parser.add_argument("--no-failures", action="store_true")
    args = parser.parse_args()

    board = args.dir[0]
    with open(os.path.join(board, "GAGWIRE.DAT"), "wb") as f:
        for joke in range(1, args.jokes + 1):
            f.write((first_line(joke) + "\r\n" + second_line(joke) + "\r\n").encode())
        f.write(b"JuM BoTaRi\r\n")
    try:
        os.remove(os.path.join(board, "GAGWIRE.PCB"))
    except FileNotFoundError:
        pass
    # The counter is set by a run, as a sysop would, so that the runs know
    # it as theirs.
    subprocess.run([args.binary, "/R"], cwd=board, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=True)
    settle(args.dir, b" 1 \r\n")

    stop = threading.Event()
    readers = [Reader(d, args.jokes, stop) for d in args.dir] if args.readers else []
    for reader in readers:
        reader.start()
    results = []
    loops = [threading.Thread(target=run_loop, args=(args.binary, d, args.runs, results))
             for d in args.dir for _ in range(args.loops)]
    start = time.monotonic()
    for loop in loops:
        loop.start()
    for loop in loops:
        loop.join()
    seconds = time.monotonic() - start
    stop.set()
    for reader in readers:
        reader.join()

    total = len(results)
    failed = [r for r in results if r[0] != 0]
    reasons = collections.Counter(line for r in failed for line in r[2].decode(errors="replace").splitlines())
    shown = collections.Counter()
    for _, output, _ in results:
        for joke in range(1, args.jokes + 1):
            if (first_line(joke) + "\r\n").encode() in output:
                shown[joke] += 1
    due = {j: total // args.jokes + (1 if j <= total % args.jokes else 0) for j in range(1, args.jokes + 1)}
    repeats = sum(max(0, shown[j] - due[j]) for j in due)
    missed = sum(max(0, due[j] - shown[j]) for j in due)
    expected = b" %d \r\n" % ((total - 1) % args.jokes + 2)
    views = settle(args.dir + ([args.brick] if args.brick else []), expected)
    left = sorted(n for d in args.dir for n in os.listdir(d) if n.endswith(".TMP"))
    torn = [t for r in readers for t in r.torn]
    read_errors = collections.Counter()
    for r in readers:
        read_errors.update(r.errors)

    print("%d runs through %d view(s), %d loops at once: %.2f s, %.0f runs/s"
          % (total, len(args.dir), len(loops), seconds, total / seconds))
    print("  failed runs: %d%s" % (len(failed), "".join("\n    %dx %s" % (n, l) for l, n in reasons.most_common())))
    print("  jokes shown more often than their turn: %d repeat(s); %d turn(s) missed" % (repeats, missed))
    print("  counter: expected %r, views show %s" % (expected, ", ".join(repr(v) for v in views)))
    if readers:
        print("  readers: %d reads, %d not whole%s" % (sum(r.reads for r in readers), len(torn),
              "".join("; %dx %s" % (n, e) for e, n in read_errors.items())))
        for what, data in torn[:3]:
            print("    torn %s: %r" % (what, data[:200]))
    print("  temporary files left: %s" % (", ".join(left) or "none"))

    exact = not failed and repeats == 0 and missed == 0 and all(v == expected for v in views) \
        and not torn and not left
    if args.exact and not exact:
        print("NOT EXACT")
        return 1
    if args.no_failures and failed:
        print("RUNS FAILED")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
