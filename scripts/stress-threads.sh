#!/usr/bin/env bash
# Runs the tests that start threads (ctest label "threads") ROUNDS times (default 20) in the
# ThreadSanitizer build, pinned to two cores (STRESS_CORES, default 0,1) while every other
# core is kept busy, as on a small CI machine with neighbours. Prints each failure with its
# output, then one line per round and a total; exits non-zero when any round failed.
# Usage: [STRESS_CORES=0,1] [STRESS_BUSY_LOOPS=n] scripts/stress-threads.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
cores=${STRESS_CORES:-0,1}
build=${KELVRA_BUILD_DIR:-build-tsan}

scripts/install-deps.sh
scripts/build.sh --tsan

# One busy loop on each core outside the test's two (at least one, so a machine of two
# cores is loaded too); STRESS_BUSY_LOOPS sets another count (on a machine already busy).
busy=()
stop_busy() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
loads=${STRESS_BUSY_LOOPS:-$(( $(nproc) > 2 ? $(nproc) - 2 : 1 ))}
for _ in $(seq 1 "$loads"); do
  ( while :; do :; done ) &
  busy+=($!)
done

export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS=${TSAN_OPTIONS:-second_deadlock_stack=1 suppressions=$PWD/tests/tsan_suppressions.txt}
logs=$build/stress
rm -rf "$logs"
mkdir -p "$logs"
failed_rounds=0
for round in $(seq "$rounds"); do
  log=$logs/round-$round.log
  start=$SECONDS
  if taskset -c "$cores" ctest --test-dir "$build" -L threads --no-tests=error --timeout 600 \
       --output-on-failure -j 2 >"$log" 2>&1; then
    echo "round $round: passed in $((SECONDS - start)) s ($(grep -E 'tests passed' "$log" | tail -n 1))"
  else
    failed_rounds=$((failed_rounds + 1))
    echo "round $round: FAILED after $((SECONDS - start)) s; its output:"
    sed 's/^/   /' "$log"
  fi
done
echo "$((rounds - failed_rounds)) of $rounds rounds passed on cores $cores with $loads busy loops beside them"
[ "$failed_rounds" -eq 0 ]
