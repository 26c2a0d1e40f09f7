#!/usr/bin/env bash
# Configures and builds one of the project's builds with clang, through ccache when it
# is installed.
# Usage: scripts/build.sh [--sanitize | --fuzz | --tsan] [ninja targets...]
#   (none)      build/        RelWithDebInfo, everything
#   --sanitize  build-asan/   AddressSanitizer and UBSan with libFuzzer's coverage: every
#                             test, and the fuzz targets linked with libFuzzer
#   --fuzz      build-asan/   the same build; only the fuzz targets
#   --tsan      build-tsan/   ThreadSanitizer; only the tests that start threads
# The tests and the fuzz targets share one checking build, so nothing there is compiled
# twice. KELVRA_BUILD_DIR puts the build somewhere else (scripts/build-cost.sh builds
# cold in a temporary folder through it).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build
# clang, with the precompiled headers (cmake/PrecompiledHeaders.cmake), compiles the
# grid's files about four times faster than gcc.
options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# The checking builds leave out the programs to work by hand (cmake/ProjectTargets.cmake).
checking=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
          -DKELVRA_SANITIZE=ON -DKELVRA_FUZZ=ON -DKELVRA_BUILD_BENCH=OFF -DKELVRA_BUILD_HAND_PROGRAMS=OFF)
default_targets=()
case "${1:-}" in
  --sanitize)
    shift
    build_dir=build-asan
    options=("${checking[@]}")
    ;;
  --fuzz)
    shift
    build_dir=build-asan
    options=("${checking[@]}")
    default_targets=(fuzz_targets)
    ;;
  --tsan)
    shift
    build_dir=build-tsan
    # clang's ThreadSanitizer runtime cannot follow QProcess's vfork-style clone (it
    # fails its own check, ForkAfter): the threaded tests start programs with fork and exec.
    options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DKELVRA_TSAN=ON -DKELVRA_BUILD_BENCH=OFF -DKELVRA_BUILD_FUZZ=OFF
             -DKELVRA_BUILD_HAND_PROGRAMS=OFF)
    default_targets=(thread_tests)
    ;;
esac
build_dir=${KELVRA_BUILD_DIR:-$build_dir}
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # One cache for every clone of the project on this machine.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # Compiles that take a precompiled header hit the cache only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
[ $# -gt 0 ] || set -- "${default_targets[@]}"
cmake --build "$build_dir" -- "$@"
