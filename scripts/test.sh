#!/usr/bin/env bash
# Installs what is missing, builds, checks the layers and runs the tests.
# Usage: scripts/test.sh [--sanitize | --tsan]
#   --sanitize  every test under AddressSanitizer and UBSan (build-asan/)
#   --tsan      the tests that start threads under ThreadSanitizer (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh "$@"
# The next run on this unchanged tree must build nothing: build again, as it
# would, and ask ninja whether it had work. It fails when configuring rewrites a
# file the build depends on, or when a step never writes its output.
second_build=$(scripts/build.sh "$@")
if ! grep -q "ninja: no work to do" <<<"$second_build"; then
  echo "A second build of this unchanged tree ran these steps again:" >&2
  echo "$second_build" >&2
  exit 1
fi
build_dir=build
selection=()
case "${1:-}" in
  --sanitize) build_dir=build-asan ;;
  --tsan)
    build_dir=build-tsan
    selection=(-L threads --no-tests=error)
    ;;
esac
# The layers stay without cycles (scripts/check-layers.sh says how).
scripts/check-layers.sh "$build_dir"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A data race fails its test: ThreadSanitizer ends the process with a non-zero code.
# Qt's own threads are not watched (tests/tsan_suppressions.txt says why).
export TSAN_OPTIONS=${TSAN_OPTIONS:-second_deadlock_stack=1 suppressions=$PWD/tests/tsan_suppressions.txt}
# The tests labelled "waits" spend their time waiting on real time-outs (scans against the
# gateway simulator), not computing. They run in a pool of their own beside the others, so
# that their sleeping holds no core the computing tests queue for; the computing tests run
# at a lower priority, so that a waiting test's scan and simulator still answer in time.
waits_log=$build_dir/Testing/waits.log
mkdir -p "$build_dir/Testing"
ctest --test-dir "$build_dir" --output-on-failure -j "${KELVRA_WAITS_JOBS:-8}" --timeout 300 \
  -L waits "${selection[@]}" >"$waits_log" 2>&1 &
waits_pid=$!
status=0
nice -n 10 ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 300 \
  -LE waits "${selection[@]}" || status=1
wait "$waits_pid" || status=1
echo "=== The tests that wait on real time-outs"
cat "$waits_log"
exit "$status"
