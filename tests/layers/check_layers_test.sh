#!/usr/bin/env bash
# scripts/check-layers.sh passes on the real tree, and on a copy of it fails for each planted upward
# include (naming the file, the line and the rule), while a planted downward include still passes.
# Usage: check_layers_test.sh REPO_ROOT
set -uo pipefail
repo="$(cd "$1" && pwd)"
check="$repo/scripts/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! out="$("$check" "$repo" 2>&1)"; then
  fail "the real tree breaks the layering:"
  echo "$out"
fi

cp -r "$repo/src" "$repo/app" "$work/"
if ! out="$("$check" "$work" 2>&1)"; then
  fail "the untouched copy breaks the layering:"
  echo "$out"
fi

# file | line to plant | what the report must say ("" = must pass) | where it must point (default FILE:2)
cases=(
  'src/engine/core/Planted.cpp|#include "Quilmar/Scripts/Config.h"|the engine (src/engine) must not include the framework'
  'src/engine/gfx/Planted.h|#include <Game/Data/UserDataSystem.h>|the engine (src/engine) must not include the game'
  'src/engine/ui/Planted.cpp|#include "AppOptions.h"|the engine (src/engine) must not include the executable'
  'src/Quilmar/Planted.h|#include "Game/Data/UserDataSystem.h"|the framework (src/Quilmar) must not include the game'
  'src/engine/platform/Planted.cpp|#include "engine/ui/Text.h"|module platform must not include ui'
  'src/engine/core/Planted.cpp|  #  include "../input/Input.h"|module core must not include input'
  'src/engine/assets/Planted.cpp|#include "engine/EngineComponents.h"|module assets must not include the top of src/engine'
  'src/engine/planted/Planted.cpp|#include "engine/core/Log.h"|module planted is not declared|src/engine/planted/: '
  'src/engine/ui/Planted.cpp|#include "engine/gfx/Renderer.h"|'
  'src/engine/Planted.cpp|#include "engine/devtools/DebugConsole.h"|'
  'src/Game/Planted.cpp|#include "Quilmar/Scripts/Config.h"|'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected where <<< "$c"
  where="${where:-$file:2: }"
  mkdir -p "$(dirname "$work/$file")"
  printf '// planted\n%s\n' "$line" > "$work/$file"
  out="$("$check" "$work" 2>&1)"
  rc=$?
  if [ -z "$expected" ]; then
    [ $rc -eq 0 ] || fail "$file with '$line' should pass, got exit $rc: $out"
  elif [ $rc -ne 1 ]; then
    fail "$file with '$line' should fail with exit 1, got $rc: $out"
  elif ! grep -qF "$where" <<< "$out" || ! grep -qF "$expected" <<< "$out"; then
    fail "$file with '$line': the report does not name '$where' and '$expected': $out"
  fi
  rm -f "$work/$file"
  rmdir "$work/src/engine/planted" 2>/dev/null || true
done

# A broken module list is a clear error of its own, not a pass.
echo "core" >> "$work/src/engine/modules.txt"
out="$("$check" "$work" 2>&1)"
rc=$?
[ $rc -eq 2 ] && grep -qF "modules.txt" <<< "$out" || fail "a module listed twice should exit 2 naming modules.txt, got $rc: $out"

total=$(( ${#cases[@]} + 3 ))
echo "$((total - failures)) passed, $failures failed"
[ $failures -eq 0 ]
