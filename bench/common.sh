# shellcheck shell=bash
# Shared by the benchmark scripts: finding the program, timing with
# hyperfine and reading its figures back. Sourced, not run.

# The program to measure: $1 when given, else the default preset's build.
gagwire_binary() {
  local binary=${1:-$(dirname "$0")/../build/gagwire}
  if [ ! -x "$binary" ]; then
    echo "no gagwire program at $binary; build it or pass its path" >&2
    exit 2
  fi
  realpath "$binary"
}

require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install $tool)" >&2; exit 2; }
  done
}

# median_of CSV NAME: the median time in seconds of the command named NAME
# in a hyperfine --export-csv file. The median, not the mean, so that a few
# runs slowed by other work on the machine do not move the figure.
median_of() {
  awk -F, -v name="$2" '$1 == name { print $4 }' "$1"
}

# ratio A B: A / B with three decimals.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'
}

# milliseconds SECONDS
milliseconds() {
  awk -v s="$1" 'BEGIN { printf "%.3f ms", s * 1000 }'
}

# verdict VALUE LIMIT: "met" when VALUE <= LIMIT, else "MISSED".
verdict() {
  awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l ? "met" : "MISSED") }'
}

# The processor's model and which of the vector instruction sets that the
# line scanner can use it reports, so figures from different machines can
# be told apart.
processor_summary() {
  local model flags
  model=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null)
  flags=$(awk -F': *' '/^(flags|Features)/ { print $2; exit }' /proc/cpuinfo 2>/dev/null |
    tr ' ' '\n' | grep -xE 'sse2|avx2|avx512f|avx512bw|asimd' | paste -sd " " -)
  echo "${model:-$(uname -m)}; ${flags:-no vector flags listed}"
}
