#!/usr/bin/env bash
# Measures what one build costs: builds the chosen variant cold (no compiler cache)
# in a temporary folder and prints the wall time, the CPU seconds of every process
# it started (user + system) and the ten slowest steps from .ninja_log.
# Usage: scripts/build-cost.sh [--sanitize | --fuzz | --tsan] [ninja targets...]
#   the options are scripts/build.sh's; KEEP_BUILD=1 keeps the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >/dev/null
variant=${1:-default}
folder=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-build-cost.XXXXXX")
[ "${KEEP_BUILD:-0}" = 1 ] || trap 'rm -rf "$folder"' EXIT
export CCACHE_DISABLE=1 KELVRA_BUILD_DIR=$folder/build
start=$(date +%s.%N)
scripts/build.sh "$@" >"$folder/log" 2>&1 || { tail -n 40 "$folder/log"; exit 1; }
end=$(date +%s.%N)
# The times of this shell's finished children (the build and everything it started);
# written from this shell itself, since a subshell would count only its own children.
times >"$folder/times"
read -r user system < <(tail -n 1 "$folder/times" | sed -E 's/([0-9]+)m([0-9.]+)s/\1 \2/g' |
  awk '{ printf "%.1f %.1f\n", $1 * 60 + $2, $3 * 60 + $4 }')
steps=$(grep -vc '^#' "$KELVRA_BUILD_DIR/.ninja_log")
echo "variant:   $variant"
echo "steps:     $steps"
echo "wall:      $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f s\n", b - a }')"
echo "cpu:       $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.0f s (user %.0f + system %.0f)\n", u + s, u, s }')"
echo "disk:      $(du -sh "$KELVRA_BUILD_DIR" | cut -f1)"
log=$KELVRA_BUILD_DIR/.ninja_log
step_sum() { awk -v pattern="$1" '!/^#/ && $4 ~ pattern { n++; t += $2 - $1 } END { printf "%d steps, %.0f s\n", n, t / 1000 }' "$log"; }
echo "compiles:  $(step_sum '\\.o$')"
echo "headers:   $(step_sum '\\.pch$')"
echo "moc:       $(step_sum '_moc/.*(\\.moc|\\.cpp)$')"
echo "links:     $(awk '!/^#/ && $4 !~ /\.(o|a|pch|cpp|h|json|txt|cmake|dict)$/ && $4 !~ /autogen|_moc\// { n++; t += $2 - $1 } END { printf "%d steps, %.0f s\n", n, t / 1000 }' "$log")"
echo "(step seconds are wall time of each step, summed over the build's parallel jobs)"
echo "slowest steps (s):"
awk '!/^#/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$KELVRA_BUILD_DIR/.ninja_log" | sort -rn | head -n 10
[ "${KEEP_BUILD:-0}" = 1 ] && echo "kept:      $folder"
exit 0
