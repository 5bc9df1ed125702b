#!/usr/bin/env bash
# Installs what is needed, builds the developer build with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset) and runs every test with CTest.
# scripts/test.sh [preset]   (asan by default; debug for the plain developer build; release for the
#                             shipped configuration; fuzz for the libFuzzer targets, built with
#                             clang-14, each run for a short bound)
# The build and the tests run CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set (CTEST_PARALLEL_LEVEL,
# when set, for the tests), else one per CPU (the tests: as the note below says).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
# Unset, the tests run one per CPU, but no more than one per GiB of available memory: a
# sanitizer test process holds up to about a gigabyte, and a machine short of memory makes
# every test crawl until their time-outs fire.
default_jobs() {
  local cpus memory
  cpus=$(nproc)
  memory=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || true)
  if [[ "$memory" =~ ^[0-9]+$ ]] && (( memory < cpus )); then cpus=$(( memory > 0 ? memory : 1 )); fi
  echo "$cpus"
}
jobs="${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(default_jobs)}}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test: the number of parallel jobs must be a whole number, not '$jobs'" >&2
  exit 2
fi
./scripts/install-deps.sh
./scripts/build.sh "$preset"
ctest --preset "$preset" -j "$jobs"
