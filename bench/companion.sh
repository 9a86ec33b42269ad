#!/bin/bash
# The companion on data at scale, next to the shell pipeline a sysop would
# use instead (iconv ... | sed), in one run: the memory and time of import
# of 50 MB of control bytes and of 50 MB of UTF-8 text, and of check of a
# list of 10^7 jokes, each as a figure, a ratio to its input's size and a
# ratio to the pipeline, against the targets. Nothing here fails on a
# figure: the machine is shared, and the figures are for reading.
#
# Usage: bench/companion.sh [GAGWIRE_ADMIN [JOKES]]   (JOKES default 10000000)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
admin=$(realpath "${1:-$here/../build/gagwire-admin}")
jokes=${2:-10000000}
require python3 iconv sed /usr/bin/time
[ -x "$admin" ] || { echo "no gagwire-admin at $admin" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - "$jokes" <<'PY'
import random, sys
jokes = int(sys.argv[1])
random.seed(1)
with open('controls.txt', 'wb') as f:  # bells, backspaces, escapes, SOH
    f.write(bytes([7, 8, 0x1b, 1]) * (50 * 2**20 // 4))
words = 'sysop modem caller board joke night carrier baud line door menu file upload'.split()
with open('text.txt', 'wb') as f:
    size, out = 0, []
    while size < 50 * 2**20:
        first = ' '.join(random.choice(words) for _ in range(6)) + '?'
        second = 'Caf\u00e9 ' + ' '.join(random.choice(words) for _ in range(5)) + ' \u2014 again\u2026'
        chunk = (first + '\n' + second + '\n\n').encode()
        out.append(chunk)
        size += len(chunk)
    f.write(b''.join(out))
with open('BIG.DAT', 'wb') as f:
    for start in range(0, jokes, 100000):
        f.write(b''.join(b'Why is %d so odd?\r\nBecause %d.\r\n' % (k, 7 * k)
                         for k in range(start, min(jokes, start + 100000))))
    f.write(b'JuM BoTaRi\r\n')
PY

# measure NAME COMMAND...: runs it once under GNU time; sets seconds, kb.
measure() {
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/$name.time" "$@" >/dev/null 2>"$work/$name.err" || true
  read -r seconds kb < <(tail -n 1 "$work/$name.time")
}
size_kb() { echo $(($(stat -c %s "$1") / 1024)); }

report() {  # NAME INPUT SECONDS KB PIPE_SECONDS PIPE_KB MEMORY_TARGET_RATIO [TIME_TARGET]
  local input_kb
  input_kb=$(size_kb "$2")
  printf '%s: %s s, %s MB; %s x its input (%s MB) [target %s x: %s]\n' "$1" "$3" $(($4 / 1024)) \
    "$(ratio "$4" "$input_kb")" $((input_kb / 1024)) "$7" "$(verdict "$(ratio "$4" "$input_kb")" "$7")"
  printf '  iconv | sed: %s s, %s MB; time ratio %s, memory ratio %s\n' "$5" $(($6 / 1024)) \
    "$(ratio "$3" "$5")" "$(ratio "$4" "$6")"
  if [ -n "${8:-}" ]; then
    printf '  time target %s s: %s\n' "$8" "$(verdict "$3" "$8")"
  fi
}

measure controls "$admin" import controls.txt -o CONTROLS.DAT
c_s=$seconds c_kb=$kb
measure controls_pipe sh -c "iconv -f UTF-8 -t CP437//TRANSLIT controls.txt | sed 's/\r*\$/\r/' >P1"
report "import of 50 MB of control bytes" controls.txt "$c_s" "$c_kb" "$seconds" "$kb" 4
printf '  memory target 200 MB: %s\n' "$(verdict $((c_kb / 1024)) 200)"

measure text "$admin" import text.txt -o TEXT.DAT
t_s=$seconds t_kb=$kb
measure text_pipe sh -c "iconv -f UTF-8 -t CP437//TRANSLIT text.txt | sed 's/\r*\$/\r/' >P2"
report "import of 50 MB of UTF-8 text" text.txt "$t_s" "$t_kb" "$seconds" "$kb" 3

measure check "$admin" check BIG.DAT
k_s=$seconds k_kb=$kb
measure check_pipe sh -c "iconv -f CP437 -t UTF-8 BIG.DAT | sed -n '/[^ -~\r]/p' >/dev/null"
report "check of $jokes jokes" BIG.DAT "$k_s" "$k_kb" "$seconds" "$kb" 2 2
echo "  on $(processor_summary), load $(cut -d' ' -f1 /proc/loadavg)"
