#!/usr/bin/env bash
# Checks that the layers of src/ stay as the README draws them:
#   platform -> controls -> grid -> dropdowns -> grid_dropdown_editors -> shell
#   -> editors, outputs, scan -> app
# It fails when
#   - a library links, directly or through others, a library that links it
#     back (read from the link graph CMake writes with --graphviz), or
#   - a file in src/ includes from a folder of a higher layer (the grid from
#     the drop-downs, the controls from the grid, ...), or src/ holds a top
#     folder the layer line does not place, or
#   - a folder of src/ holds more than 40 source files (.cpp and .h): one
#     that grows past that is split by concern.
# Usage: scripts/check-layers.sh [build folder]
#   The link graph comes from the given configured build folder; without one
#   the project is configured in a temporary folder (no tests, benchmarks or
#   fuzz targets: they link libraries, nothing links them).
set -euo pipefail
cd "$(dirname "$0")/.."

# Each top folder of src/ and its layer; a folder may include from its own
# layer and the ones below.
declare -A layer=(
  [platform]=0 [controls]=1 [grid]=2 [dropdowns]=3 [grid_dropdown_editors]=4 [shell]=5
  [editors]=6 [outputs]=6 [scan]=6 [app]=7
)

failed=0
fail() {
  echo "check-layers: $*" >&2
  failed=1
}

# ---- includes
for folder in src/*/; do
  folder=$(basename "$folder")
  [ -n "${layer[$folder]:-}" ] || fail "src/$folder/ has no place in the layer line (add it to scripts/check-layers.sh and the README)"
done
while IFS=: read -r file line text; do
  from=${file#src/}
  from=${from%%/*}
  to=${text#*\"}
  to=${to%%/*}
  [ -n "${layer[$from]:-}" ] && [ -n "${layer[$to]:-}" ] || continue
  if [ "${layer[$to]}" -gt "${layer[$from]}" ]; then
    fail "$file:$line: src/$from includes from src/$to, a higher layer: ${text#\#include }"
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_0-9]+/' src |
         sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*/:#include /')

# ---- folder sizes
while IFS= read -r folder; do
  count=$(find "$folder" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) | wc -l)
  [ "$count" -le 40 ] || fail "$folder/ holds $count source files, more than 40: split it by concern"
done < <(find src -type d)

# ---- library cycles
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -gt 0 ]; then
  cmake --graphviz="$work/targets.dot" "$1" >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log" >&2; exit 2; }
else
  cmake -S . -B "$work/build" -G Ninja -DKELVRA_BUILD_TESTS=OFF -DKELVRA_BUILD_BENCH=OFF -DKELVRA_BUILD_FUZZ=OFF \
    --graphviz="$work/targets.dot" >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log" >&2; exit 2; }
fi
# Edges are written as:  "node3" -> "node7" [ ... ] // grid_widget -> grid_store
sed -n 's#^.*"node[0-9]*" -> "node[0-9]*".*// \(.*\) -> \(.*\)$#\1 \2#p' "$work/targets.dot" >"$work/edges"
[ -s "$work/edges" ] || { echo "check-layers: no link graph in $work/targets.dot" >&2; exit 2; }
if ! tsort "$work/edges" >/dev/null 2>"$work/loops"; then
  # tsort names the libraries of each loop it breaks.
  fail "libraries that link each other back (directly or through others):"
  sed -n 's/^tsort: \([^ ]*\)$/  \1/p' "$work/loops" | sort -u >&2
fi

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "check-layers: no library cycle, no include from a higher layer, no folder over 40 source files"
