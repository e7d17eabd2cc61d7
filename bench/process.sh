#!/usr/bin/env bash
# One headless analysis as a whole process against a bare one: hyperfine times
# `girdo analyse` on an example and a C program that only returns 0 (built
# here), and the ratio is printed. For where the time goes it also times
# `girdo --version` (the start alone) and, when /dev/shm is a memory file
# system, the analysis writing there (no disk, so the flush of Girdo.gdo costs
# nothing), and it shows the peak memory of the analysis (/usr/bin/time -v).
#
# Usage: bench/process.sh [BUILD_DIR] [SETUP.gdo]   (default: build, examples/two_span.gdo)
# Environment: RUNS (default 300), WARMUP (default 20).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
setup=${2:-$here/../examples/two_span.gdo}
girdo=$build/bin/girdo
runs=${RUNS:-300}
warmup=${WARMUP:-20}

for tool in hyperfine cc; do
  command -v "$tool" >/dev/null || { echo "process.sh: $tool is missing (tools/install-deps)" >&2; exit 2; }
done
[ -x "$girdo" ] || { echo "process.sh: $girdo is not built" >&2; exit 2; }
[ -f "$setup" ] || { echo "process.sh: no setup file $setup" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work" "${shm:-}"' EXIT
printf 'int main(void) { return 0; }\n' >"$work/bare.c"
cc -O2 -o "$work/bare" "$work/bare.c"

# The output folder holds the files of a first run, as it does for a user who
# runs again: every timed run replaces them.
disk=$work/out
mkdir "$disk"
"$girdo" analyse "$setup" --out "$disk"

commands=("$work/bare" "$girdo analyse $setup --out $disk" "$girdo --version")
names=("bare C program" "girdo analyse (files on disk)" "girdo --version")
if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ]; then
  shm=$(mktemp -d /dev/shm/girdo-process.XXXXXX)
  "$girdo" analyse "$setup" --out "$shm"
  commands+=("$girdo analyse $setup --out $shm")
  names+=("girdo analyse (files in memory)")
fi

hyperfine -N --warmup "$warmup" --runs "$runs" --export-csv "$work/times.csv" "${commands[@]}"

# command,mean,stddev,median,user,system,min,max (seconds)
echo
echo "Medians over $runs runs (wall time):"
awk -F, -v names="$(printf '%s|' "${names[@]}")" '
  BEGIN { n = split(names, label, "|") }
  NR == 1 { next }
  { i = NR - 1; median[i] = $4; user[i] = $5; sys[i] = $6 }
  END {
    for (i = 1; i < NR; i++) {
      printf "  %-32s %8.3f ms  (mean user %.3f ms, system %.3f ms)  %5.2f x the bare program\n",
             label[i], median[i] * 1000, user[i] * 1000, sys[i] * 1000, median[i] / median[1]
    }
  }' "$work/times.csv"

if [ -x /usr/bin/time ]; then
  peak=$(/usr/bin/time -v "$girdo" analyse "$setup" --out "$disk" 2>&1 >/dev/null |
         awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }')
  echo "Peak memory of girdo analyse: ${peak} KB"
fi
