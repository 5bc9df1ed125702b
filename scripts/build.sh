#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh [debug|release|asan] [cmake --build args...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "$@"
