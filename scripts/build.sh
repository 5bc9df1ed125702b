#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh [debug|release|asan] [cmake --build args...]
# The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set (a whole number), else one per CPU.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "build: CMAKE_BUILD_PARALLEL_LEVEL must be a whole number of jobs, not '$jobs'" >&2
  exit 2
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" "$@"
