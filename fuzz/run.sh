#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset for a fixed time each, starting
# from the committed seeds. New finds go to a scratch corpus, not the seeds.
# A crash or a broken property fails the run and prints the crashing input.
# Usage: fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz/fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  echo "== ${name}_fuzz for ${seconds}s"
  if ! "$build/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$scratch/$name-" "$scratch/$name" "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log"
    for input in "$scratch/$name"-*; do
      echo "-- crashing input $input:"
      od -An -tx1 -v "$input"
    done
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|cov: ' "$log" | tail -n 3
done
