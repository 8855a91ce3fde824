#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset for a fixed time each, starting
# from its committed seeds in fuzz/corpus/<target without _fuzz>/. New finds
# go to a scratch corpus, not the seeds. A crash or a broken property fails
# the run and prints the log's end and the crashing input in hexadecimal.
# Usage: fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz/fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

targets=("$build"/*_fuzz)
test -x "${targets[0]}" || { echo "no fuzz targets in $build: run the fuzz workflow" >&2; exit 1; }
for seeds in fuzz/corpus/*/; do
  test -x "$build/$(basename "$seeds")_fuzz" || { echo "seeds without a target: $seeds" >&2; exit 1; }
done

for target in "${targets[@]}"; do
  name=$(basename "$target" _fuzz)
  seeds=fuzz/corpus/$name
  test -d "$seeds" || { echo "no seeds for ${name}_fuzz: add $seeds/" >&2; exit 1; }
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  echo "== ${name}_fuzz for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$scratch/$name-" "$scratch/$name" "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log"
    for input in "$scratch/$name"-*; do
      test -e "$input" || continue
      echo "-- crashing input $(basename "$input") ($(wc -c <"$input") bytes):"
      od -An -tx1 -v "$input"
    done
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|DONE ' "$log"
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
