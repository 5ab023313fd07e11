#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build/fuzz and runs each on its corpus.
#     scripts/fuzz.sh [SECONDS] [TARGET[=SECONDS] ...]
#     scripts/fuzz.sh 60                                   every target, 60 s each (the default)
#     scripts/fuzz.sh json_loaders_fuzz=600 save_reader_fuzz=30
# Targets run one after another, one process each, with tests/fuzz/<name>.dict as dictionary when there
# is one. The committed seeds (tests/fuzz/corpus/<name>/) are only read; what a run finds goes to
# build/fuzz/corpus/<name>/, and a crashing input to build/fuzz/artifacts/<name>/ (add it to the seeds
# once its cause is fixed: the corpus replay test then keeps it fixed). Prints executions per second for
# each target and exits 1 on the first crash.
# Environment: BUILD_JOBS (parallel compile jobs, default: all cores), FUZZ_TIMEOUT (seconds one input
# may take before it counts as a hang, default 10), FUZZ_RSS_MB (memory limit, default 2048).
set -euo pipefail
cd "$(dirname "$0")/.."

default_seconds=60
targets=()
for arg in "$@"; do
  if [[ "$arg" =~ ^[0-9]+$ ]]; then default_seconds=$arg
  elif [[ "$arg" =~ ^[a-z_]+(=[0-9]+)?$ ]]; then targets+=("$arg")
  else echo "usage: scripts/fuzz.sh [SECONDS] [TARGET[=SECONDS] ...]" >&2; exit 2
  fi
done
[ ${#targets[@]} -gt 0 ] || targets=(save_reader_fuzz json_loaders_fuzz)

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 1; }
build=build/fuzz
# -O1 keeps asserts (no NDEBUG) and stays fast enough; coverage comes from -fsanitize=fuzzer(-no-link).
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_FLAGS_FUZZ="-O1 -g" -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g" \
  -DOTTER_FUZZ=ON -DOTTER_SANITIZE=ON -DOTTER_TESTS=ON -DOTTER_BENCH=OFF >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%%=*}"); done
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" --target "${names[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
summary=()
for t in "${targets[@]}"; do
  name=${t%%=*}
  seconds=$default_seconds
  [[ "$t" == *=* ]] && seconds=${t#*=}
  seeds=tests/fuzz/corpus/${name%_fuzz}
  work=$build/corpus/${name%_fuzz}
  artifacts=$build/artifacts/${name%_fuzz}
  log=$build/$name.log
  options=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb="${FUZZ_RSS_MB:-2048}"
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -f "tests/fuzz/${name%_fuzz}.dict" ] && options+=(-dict="tests/fuzz/${name%_fuzz}.dict")
  mkdir -p "$work" "$artifacts"
  echo "fuzz.sh: $name for ${seconds}s on $seeds (log: $log)"
  status=0
  "$build/tests/$name" "$work" "$seeds" "${options[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  line="$name: ${runs:-?} executions in ${seconds}s, ${rate:-?} exec/s"
  if [ "$status" -ne 0 ]; then
    summary+=("$line, FAILED (exit $status): see $log and $artifacts/")
    grep -E "^==[0-9]+==ERROR|runtime error|^SUMMARY|json_loaders_fuzz:|Test unit written" "$log" | head -20 >&2 || true
    printf '%s\n' "${summary[@]}"
    exit 1
  fi
  summary+=("$line, no crash")
done
printf '%s\n' "${summary[@]}"
