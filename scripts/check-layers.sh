#!/usr/bin/env bash
# Fails with a list of every include that reaches upwards: src/engine including the framework, the game
# or the executable; src/Quilmar including the game or the executable; src/Game including the executable;
# an engine module including a module above it in src/engine/modules.txt (or the files at the top of
# src/engine). Usage: scripts/check-layers.sh [ROOT] (default: this repository). Exit 0 when clean,
# 1 with the list, 2 when the module list itself is broken.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
exec python3 - "$root" <<'PY'
import os
import re
import sys

root = os.path.abspath(sys.argv[1])
src = os.path.join(root, "src")
modules_file = os.path.join(src, "engine", "modules.txt")
LAYERS = ["engine", "Quilmar", "Game", "app"]  # bottom first
LAYER_NAMES = {"engine": "the engine (src/engine)", "Quilmar": "the framework (src/Quilmar)",
               "Game": "the game (src/Game)", "app": "the executable (app/)"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def fail_config(message):
    print(f"check-layers: {message}", file=sys.stderr)
    sys.exit(2)


def read_modules():
    if not os.path.isfile(modules_file):
        fail_config(f"no module list at {os.path.relpath(modules_file, root)}")
    order = []
    with open(modules_file, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            name = line.split("#", 1)[0].strip()
            if not name:
                continue
            if not re.fullmatch(r"[A-Za-z0-9_]+", name) or name in order:
                fail_config(f"src/engine/modules.txt:{number}: '{name}' is not a new module name")
            order.append(name)
    missing = [m for m in order if not os.path.isdir(os.path.join(src, "engine", m))]
    if missing:
        fail_config("src/engine/modules.txt names modules without a folder: " + ", ".join(missing))
    # Rank: higher is further up. Top first in the file.
    return {name: len(order) - i for i, name in enumerate(order)}


def place(rel):
    """(layer, engine module or None or '' for the top of src/engine) of a repository-relative path."""
    parts = rel.split("/")
    if parts[0] == "app":
        return "app", None
    if parts[0] == "src" and len(parts) > 1 and parts[1] in ("engine", "Quilmar", "Game"):
        if parts[1] == "engine":
            return "engine", parts[2] if len(parts) > 3 else ""
        return parts[1], None
    return None, None


def target_of(including, kind, text, app_headers):
    """Where an include lands: a repository-relative path, or the include text when it is not ours."""
    candidates = []
    if kind == '"':
        candidates.append(os.path.join(os.path.dirname(including), text))
    candidates.append(os.path.join(src, text))
    for c in candidates:
        if os.path.isfile(c):
            return os.path.relpath(os.path.normpath(c), root)
    first = text.split("/")[0]
    if first in ("engine", "Quilmar", "Game"):
        return "src/" + text
    if first == "app" or (kind == '"' and "/" not in text and text in app_headers):
        return "app/" + os.path.basename(text)
    return None


def main():
    ranks = read_modules()
    app_dir = os.path.join(root, "app")
    app_headers = set(os.listdir(app_dir)) if os.path.isdir(app_dir) else set()
    problems = []
    undeclared = set()
    scanned = 0
    for top in ("src", "app"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                layer, module = place(rel)
                if layer is None:
                    continue
                scanned += 1
                if layer == "engine" and module and module not in ranks:
                    undeclared.add(module)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = target_of(path, m.group(1), m.group(2), app_headers)
                        if target is None:
                            continue
                        to_layer, to_module = place(target)
                        if to_layer is None:
                            continue
                        where = f'{rel}:{number}: includes "{m.group(2)}": '
                        if LAYERS.index(to_layer) > LAYERS.index(layer):
                            problems.append(where + f"{LAYER_NAMES[layer]} must not include "
                                            f"{LAYER_NAMES[to_layer]}")
                        elif layer == "engine" and to_layer == "engine" and module and to_module != module:
                            if module not in ranks:
                                continue  # reported once as undeclared
                            if to_module == "":
                                problems.append(where + f"module {module} must not include the top of "
                                                "src/engine (it sits above every module)")
                            elif to_module not in ranks:
                                problems.append(where + f"module {to_module} is not declared in "
                                                "src/engine/modules.txt")
                            elif ranks[to_module] > ranks[module]:
                                problems.append(where + f"module {module} must not include {to_module}, "
                                                "which is above it in src/engine/modules.txt")
    for module in sorted(undeclared):
        problems.append(f"src/engine/{module}/: module {module} is not declared in src/engine/modules.txt")
    if problems:
        print(f"check-layers: {len(problems)} include(s) break the layering:")
        for p in problems:
            print("  " + p)
        return 1
    print(f"check-layers: {scanned} files, every include points down")
    return 0


sys.exit(main())
PY
