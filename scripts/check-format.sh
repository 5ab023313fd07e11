#!/usr/bin/env bash
# Fails with the list of C++ files that differ from the root .clang-format; `--fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is needed (apt-get install clang-format)" >&2; exit 1; }
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
  else
    find app src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
if [ "${1:-}" = "--fix" ]; then
  list_files | xargs -0 -r -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi
# One clang-format per file, in parallel; each prints the name of a file that would change.
bad=$(list_files | xargs -0 -r -P "$(nproc)" -I{} sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} | sort)
if [ -n "$bad" ]; then
  echo "check-format: these files differ from .clang-format (scripts/check-format.sh --fix formats them):" >&2
  echo "$bad" | sed 's/^/  /' >&2
  exit 1
fi
echo "check-format: every C++ file follows .clang-format"
