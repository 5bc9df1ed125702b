#!/usr/bin/env bash
# Installs what is needed, builds the developer build with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset) and runs every test with CTest.
# scripts/test.sh [preset]   (asan by default; debug for the plain developer build; release for the
#                             shipped configuration; fuzz for the libFuzzer targets, built with
#                             clang-14, each run for a short bound)
# The build's parallel jobs: as build.sh says (CMAKE_BUILD_PARALLEL_LEVEL, else bounded by the
# available memory). The tests run CTEST_PARALLEL_LEVEL jobs when it is set, else
# CMAKE_BUILD_PARALLEL_LEVEL, else one per CPU but no more than one per GiB of available memory:
# a sanitizer test process holds up to about a gigabyte, and a machine short of memory makes
# every test crawl until their time-outs fire. When a shared test fixture fails (the sample world's
# import), its error is repeated after CTest's summary, with how many tests it kept from running.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
preset="${1:-asan}"
jobs="${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(memory_bound_jobs 1)}}"
check_jobs "test: the number of parallel test jobs" "$jobs"
if [[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]]; then check_jobs "test: CMAKE_BUILD_PARALLEL_LEVEL" "$CMAKE_BUILD_PARALLEL_LEVEL"; fi
./scripts/install-deps.sh
./scripts/build.sh "$preset"
status=0
ctest --preset "$preset" -j "$jobs" || status=$?
# A failed shared fixture keeps its tests from running: its error is repeated below the summary.
if ((status != 0)); then python3 scripts/fixture_failures.py "build/$preset" || true; fi
exit "$status"
