#!/usr/bin/env bash
# Installs what is needed, builds the release client and runs its main job.
# Arguments are passed to the client (for example: --frames 120).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release --target client
exec ./build/release/app/main/client "$@"
