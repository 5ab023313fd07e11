#!/usr/bin/env bash
# Runs every benchmark of the release build and records the results in bench/results/<name>.csv,
# with the machine's core count in the file name's companion line.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p bench/results
cores=$(nproc)
for exe in build/release/bench/*_bench; do
  name=$(basename "$exe")
  out="bench/results/${name}.csv"
  echo "# cores=${cores} date=$(date -u +%Y-%m-%d)" > "$out"
  "$exe" --benchmark_format=csv --benchmark_min_time=0.2 2>/dev/null >> "$out"
  echo "wrote $out"
done
