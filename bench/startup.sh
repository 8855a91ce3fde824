#!/usr/bin/env bash
# Measures one whole run of partdemo, from exec to exit, against a static C
# program that writes the same 43 bytes with one write call: instructions
# (callgrind), heap allocations (calls counted by callgrind, which also sees
# them in a static program) and peak resident memory (the median of a few
# runs). Both run with an empty environment, so that the figures do not
# depend on the shell's: the C library's start-up reads every variable.
# Usage: bench/startup.sh [path to partdemo, default build/bench/src/app/partdemo]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bench/src/app/partdemo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/write43.c" <<'C'
#include <unistd.h>
static const char line[] = "16 \"\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93\xd0\xa0\xd0\x90\xd0\x9c\xd0\x9c"
                           "\xd0\x98\xd0\xa0\xd0\x9e\xd0\x92\xd0\x90\xd0\x9d\xd0\x98\xd0\x95\" true\n";
int main(void) { return write(1, line, sizeof line - 1) == sizeof line - 1 ? 0 : 1; }
C
cc -O2 -static -o "$work/write43" "$work/write43.c"
cmp <(env -i "$work/write43") <(env -i "$program") ||
  { echo "the two programs print different bytes" >&2; exit 1; }

# Profiles one run into $work/<name>.out.
profile() {
  local name=$1
  shift
  env -i valgrind --tool=callgrind --compress-strings=no \
    --callgrind-out-file="$work/$name.out" "$@" >/dev/null 2>&1
}
instructions() { awk '/^summary:/ {print $2}' "$work/$1.out"; }
# Calls of the named function from anywhere, summed over its call sites.
calls() {
  awk -v want="$2" '/^cfn=/ {fn = substr($0, 5)} /^calls=/ && fn == want {split(substr($0, 7), a, " "); n += a[1]}
    END {print n + 0}' "$work/$1.out"
}
allocations() {
  echo $(($(calls "$1" malloc) + $(calls "$1" calloc) + $(calls "$1" realloc)))
}
peak_kib() {
  for _ in 1 2 3 4 5 6 7; do env -i /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done |
    sort -n | sed -n 4p
}

profile ours "$program"
profile base "$work/write43"
ours=$(instructions ours)
base=$(instructions base)
echo "instructions: partdemo $ours, static C write $base, ratio $(awk -v a="$ours" -v b="$base" 'BEGIN {printf "%.2f", a / b}')"
echo "heap allocations (malloc, calloc, realloc): partdemo $(allocations ours)" \
  "(operator new $(calls ours 'operator new(unsigned long)')), static C write $(allocations base)"
if [ -x /usr/bin/time ]; then
  echo "peak resident memory (KiB, median of 7 runs): partdemo $(peak_kib "$program")," \
    "static C write $(peak_kib "$work/write43")"
fi
