#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh [debug|release|asan|fuzz] [cmake --build args...]
# The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set (a whole number), else one per CPU
# but no more than the available memory holds: one job per 2 GiB (VYK_BUILD_JOB_GIB, a whole number,
# sets the gibibytes per job).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
preset="${1:-debug}"
shift || true
job_memory="$(build_job_memory "$preset")"
check_jobs "build: VYK_BUILD_JOB_GIB" "$job_memory"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(memory_bound_jobs "$job_memory")}"
check_jobs "build: CMAKE_BUILD_PARALLEL_LEVEL" "$jobs"
if [[ -n "${VYK_BUILD_JOBS_ONLY:-}" ]]; then echo "$jobs"; exit 0; fi  # the scripts' test stops here
echo "build: $preset with $jobs parallel jobs"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" "$@"
