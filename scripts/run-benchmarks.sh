#!/usr/bin/env bash
# Builds the release preset, runs the benchmarks and rewrites bench/results/<name>.csv, whose first line
# records the machine's core count and the date. With arguments, builds and runs only the benchmark
# programs named (scripts/run-benchmarks.sh stage_bench frame_bench); without, every one. Each runs five
# times: the CSV has every repetition and their mean, median, deviation and variation.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset release --target "$@"
  exes=()
  for name in "$@"; do exes+=("build/release/bench/${name}"); done
else
  cmake --build --preset release
  exes=(build/release/bench/*_bench)
fi
mkdir -p bench/results
export OTTER_ASSETS="$PWD/assets"  # whatever path the compiler recorded for the sources
cores=$(nproc)
for exe in "${exes[@]}"; do
  name=$(basename "$exe")
  out="bench/results/${name}.csv"
  echo "# cores=${cores} date=$(date -u +%Y-%m-%d)" > "$out"
  "$exe" --benchmark_format=csv --benchmark_min_time=0.2 --benchmark_repetitions=5 2>/dev/null >> "$out"
  echo "wrote $out"
done
