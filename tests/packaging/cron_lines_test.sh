#!/bin/bash
# Runs the README's check-before-run crontab line as cron does, with
# env -i and cron's PATH, against a copy of the build installed into a
# scratch prefix, in a scratch board directory: on a good night it writes
# nothing (so cron mails nothing) and the run writes GAGWIRE.PCB; on a
# night whose list is broken it writes the check's messages and leaves
# the run out; on a night whose run fails it writes the run's line. The
# manual gives the same line.
#
# Usage: cron_lines_test.sh BUILD_DIR CMAKE README MANUAL
set -eu

build=$(realpath "$1")
cmake=$2
readme=$3
manual=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! "$cmake" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install failed (is the whole build done?)"
  exit 1
fi

line=$(grep -m1 -F 'gagwire-admin check >/dev/null &&' "$readme" | sed 's/^ *//')
[ -n "$line" ] || { echo "FAIL: the README holds no check-before-run crontab line"; exit 1; }
manual_line=$(grep -m1 -F 'check >/dev/null &&' "$manual" | sed 's/\\-/-/g')
[ "$manual_line" = "$line" ] || fail "the manual's crontab line differs from the README's:
  $manual_line
  $line"
case $line in
  "5 0 * * *  "*) ;;
  *) fail "not a crontab line at five past midnight: $line" ;;
esac
command=${line#"5 0 * * *  "}
command=${command//\/usr\/bin\/gagwire/$scratch/prefix/bin/gagwire}
command=${command//\/srv\/bbs\/gagwire/$scratch/board}

# One night: the board as `setup` leaves it, the job (the check-before-run
# line unless another is given) run as cron runs it.
night() {
  rm -rf "$scratch/board" "$scratch/www"
  mkdir "$scratch/board" "$scratch/www"
  (cd "$scratch/board" && eval "$1")
  env -i PATH=/usr/bin:/bin HOME="$scratch" sh -c "${2:-$command}" >"$scratch/mail" 2>&1 || true
}

night "printf 'Q\r\nA\r\nJuM BoTaRi\r\n' >GAGWIRE.DAT && printf ' 1 \r\n' >GAGWIRE.CNT"
[ -s "$scratch/mail" ] && fail "a good night mails:
$(cat "$scratch/mail")"
[ -f "$scratch/board/GAGWIRE.PCB" ] || fail "a good night writes no GAGWIRE.PCB"

night "printf 'Q\r\nA\r\n' >GAGWIRE.DAT && printf ' 1 \r\n' >GAGWIRE.CNT"
grep -q '^gagwire-admin: GAGWIRE.DAT:2: error: the list has no end-of-list marker' "$scratch/mail" ||
  fail "a night with a broken list mails no check message:
$(cat "$scratch/mail")"
[ -f "$scratch/board/GAGWIRE.PCB" ] && fail "a night with a broken list still runs"

# The check carries out the run on a view that writes nothing, so a run
# that would fail is named before it, and left out.
night "printf 'Q\r\nA\r\nJuM BoTaRi\r\n' >GAGWIRE.DAT"
grep -q '^gagwire-admin: GAGWIRE.CNT: error: the next run fails with "File not found"' "$scratch/mail" ||
  fail "a night whose run would fail mails no check message:
$(cat "$scratch/mail")"
[ -f "$scratch/board/GAGWIRE.PCB" ] && fail "a night whose run would fail still runs"

# The line that writes the day's joke for other boards and the web site
# after the run, with the Debian package's paths.
render_line=$(grep -m1 -E '^ *5 0 .*gagwire-admin render' "$readme" | sed 's/^ *//')
[ -n "$render_line" ] || fail "the README holds no crontab line that renders the display file"
# The manual's crontab line, not its Windows batch line.
manual_render=$(grep -m1 -E '^5 0 .*gagwire\\-admin render' "$manual" | sed 's/\\-/-/g')
[ "$manual_render" = "$render_line" ] || fail "the manual's render line differs from the README's:
  $manual_render
  $render_line"
render=${render_line#"5 0 * * *  "}
render=${render//\/usr\/bin\/gagwire/$scratch/prefix/bin/gagwire}
render=${render//\/srv\/bbs\/gagwire/$scratch/board}
render=${render//\/var\/www\/html/$scratch/www}

night "printf 'Q\r\nA\r\nJuM BoTaRi\r\n' >GAGWIRE.DAT && printf ' 1 \r\n' >GAGWIRE.CNT" "$render"
[ -s "$scratch/mail" ] && fail "a good night of the render line mails:
$(cat "$scratch/mail")"
grep -q 'SAUCE00' "$scratch/board/GAGWIRE.ANS" 2>/dev/null ||
  fail "a good night of the render line writes no ANSI art"
grep -q '>Q</span>' "$scratch/www/joke.html" 2>/dev/null ||
  fail "a good night of the render line writes no web page of the joke"

night "printf 'Q\r\nA\r\nJuM BoTaRi\r\n' >GAGWIRE.DAT" "$render"
grep -q '^gagwire: GAGWIRE.CNT: No such file or directory' "$scratch/mail" ||
  fail "a night whose run fails before the render mails no line of the run:
$(cat "$scratch/mail")"
[ -e "$scratch/board/GAGWIRE.ANS" ] || [ -e "$scratch/www/joke.html" ] &&
  fail "a night whose run fails still renders"

[ "$failed" = 0 ] && echo "the crontab line mails only what went wrong"
exit "$failed"
