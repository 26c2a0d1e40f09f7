#!/usr/bin/env bash
# Runs the tests that start threads (ctest label "threads") ROUNDS times (default 20) in the
# ThreadSanitizer build, pinned to two cores while the other cores it may use are kept busy,
# as on a small CI machine with neighbours. Prints each failure with its output, then one line
# per round and a total; exits non-zero when any round failed.
# The cores are those the script was started on (taskset -c 4-7 scripts/stress-threads.sh runs
# it beside other work on cores 0-3): the tests take the first two of them (STRESS_CORES names
# others among them), the busy loops the rest, pinned there.
# Usage: [STRESS_CORES=a,b] [STRESS_BUSY_LOOPS=n] scripts/stress-threads.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
build=${KELVRA_BUILD_DIR:-build-tsan}

# The cores this shell may run on, one number a line ("0-2,5" gives 0 1 2 5).
allowed=()
for range in $(taskset -pc $$ | sed 's/.*: //' | tr ',' ' '); do
  if [[ $range == *-* ]]; then
    allowed+=($(seq "${range%-*}" "${range#*-}"))
  else
    allowed+=("$range")
  fi
done
if [ -n "${STRESS_CORES:-}" ]; then
  cores=$STRESS_CORES
  # taskset refuses cores outside the allowed ones with a message of its own.
  test_cores=$(tr ',' ' ' <<<"$cores")
else
  test_cores="${allowed[*]:0:2}"
  cores=$(tr ' ' ',' <<<"$test_cores")
fi
others=()
for core in "${allowed[@]}"; do
  [[ " $test_cores " == *" $core "* ]] || others+=("$core")
done

scripts/install-deps.sh
scripts/build.sh --tsan

# One busy loop on each allowed core outside the tests' two (at least one, so two cores
# are loaded too, on the tests' own then); STRESS_BUSY_LOOPS sets another count (on a
# machine already busy). Each loop is pinned to its core, taken in turn.
busy=()
stop_busy() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
loads=${STRESS_BUSY_LOOPS:-$(( ${#others[@]} > 0 ? ${#others[@]} : 1 ))}
[ ${#others[@]} -gt 0 ] || others=($test_cores)
for i in $(seq 0 $((loads - 1))); do
  taskset -c "${others[$((i % ${#others[@]}))]}" bash -c 'while :; do :; done' &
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
