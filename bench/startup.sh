#!/usr/bin/env bash
# Measures one whole run of partdemo against a static C program that writes
# the same 43 bytes with one write call: instructions (callgrind), heap
# allocations (memcheck) and peak resident memory.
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
cmp <("$work/write43") <("$program") || { echo "the two programs print different bytes" >&2; exit 1; }

instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>&1
  awk '/^summary:/ {print $2}' "$work/callgrind.out"
}
allocations() {
  valgrind --tool=memcheck "$@" 2>&1 >/dev/null | sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
}
peak_kib() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}

ours=$(instructions "$program")
base=$(instructions "$work/write43")
echo "instructions: partdemo $ours, static C write $base, ratio $(awk -v a="$ours" -v b="$base" 'BEGIN {printf "%.2f", a / b}')"
echo "heap allocations: partdemo $(allocations "$program"), static C write $(allocations "$work/write43")"
if [ -x /usr/bin/time ]; then
  echo "peak resident memory (KiB): partdemo $(peak_kib "$program"), static C write $(peak_kib "$work/write43")"
fi
