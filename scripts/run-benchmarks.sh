#!/usr/bin/env bash
# Builds the release preset, runs every benchmark and rewrites bench/results/<name>.csv, whose first line
# records the machine's core count and the date.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p bench/results
export OTTER_ASSETS="$PWD/assets"  # whatever path the compiler recorded for the sources
cores=$(nproc)
for exe in build/release/bench/*_bench; do
  name=$(basename "$exe")
  out="bench/results/${name}.csv"
  echo "# cores=${cores} date=$(date -u +%Y-%m-%d)" > "$out"
  "$exe" --benchmark_format=csv --benchmark_min_time=0.2 2>/dev/null >> "$out"
  echo "wrote $out"
done
