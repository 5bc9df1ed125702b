#!/usr/bin/env bash
# Installs what is needed, builds the debug preset and runs every test with CTest.
# scripts/test.sh [preset]   (debug by default; asan for the sanitizer build; fuzz for the
#                             libFuzzer targets, built with clang-14, each run for a short bound)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
./scripts/install-deps.sh
./scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
