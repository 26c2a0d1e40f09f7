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
# The times of this shell's finished children: the build and everything it started.
read -r user system < <(times | tail -n 1 | sed -E 's/([0-9]+)m([0-9.]+)s/\1 \2/g' |
  awk '{ printf "%.1f %.1f\n", $1 * 60 + $2, $3 * 60 + $4 }')
steps=$(grep -vc '^#' "$KELVRA_BUILD_DIR/.ninja_log")
echo "variant:   $variant"
echo "steps:     $steps"
echo "wall:      $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f s\n", b - a }')"
echo "cpu:       $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.0f s (user %.0f + system %.0f)\n", u + s, u, s }')"
echo "disk:      $(du -sh "$KELVRA_BUILD_DIR" | cut -f1)"
echo "link steps: $(awk '!/^#/ && $4 !~ /\.o$/ && $4 !~ /\.gch$/ && $4 !~ /\.a$/ { n++; t += $2 - $1 } END { printf "%d, %.0f s\n", n, t / 1000 }' "$KELVRA_BUILD_DIR/.ninja_log")"
echo "compile steps: $(awk '!/^#/ && $4 ~ /\.o$/ { n++; t += $2 - $1 } END { printf "%d, %.0f s\n", n, t / 1000 }' "$KELVRA_BUILD_DIR/.ninja_log")"
echo "slowest steps (s):"
awk '!/^#/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$KELVRA_BUILD_DIR/.ninja_log" | sort -rn | head -n 10
[ "${KEEP_BUILD:-0}" = 1 ] && echo "kept:      $folder"
exit 0
