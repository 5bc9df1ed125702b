#!/usr/bin/env bash
# Installs what is needed, builds the release client, the local server, the data import tool and the
# benchmarks, imports the sample world's design tables (tests/support/sample_world) into the game data
# bundle folder the client loads (--bundles), starts the local server on ephemeral ports and runs the client's start-up against it (the installer binds the
# services, the start-up manager runs the start-up jobs behind the loading screen), then keeps
# running frames until SIGINT/SIGTERM or --frames. The client's log says how far the start-up
# got and which step needs something the client does not have yet.
#
#   ./scripts/run.sh [--mode normal|maintenance|update-required] [client arguments...]
#
# --mode picks the local server's login answers; every other argument goes to the client
# (for example: --frames 120). The server is stopped when the client ends.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=normal
client_args=()
while (($#)); do
  case "$1" in
    --mode) mode="${2:?--mode needs a value}"; shift 2 ;;
    --mode=*) mode="${1#--mode=}"; shift ;;
    *) client_args+=("$1"); shift ;;
  esac
done
./scripts/install-deps.sh
# The benchmarks the README points at (build/release/bench/vyk_bench) are built beside them.
./scripts/build.sh release --target client localserver import sample_game_data vyk_bench

# The client's built-in bundles: the sample tables and texts built from the test fixtures, with
# the tables the import tool makes from the sample world's design tables laid over them.
bundles="build/release/sample_world_bundles"
imported="build/release/sample_world_import"
./build/release/tools/import/import --data tests/support/sample_world --out "$imported"
rm -rf "$bundles"
mkdir -p "$bundles"
cp -R build/release/sample/bundles/. "$bundles/"
cp -R "$imported/game_data/." "$bundles/game_data/"
# The client's own script bundle, loaded as the client loads downloaded bundles.
cp -R scripting/lua_scripts "$bundles/lua_scripts"
echo "run: sample world imported to $imported, bundles in $bundles"

ports="$(mktemp)"
server_pid=""
# The account platform settings of this run (operator values: fresh random keys each run, never
# kept in the repository). The local server checks the guest login against the same file.
platform_settings="$(mktemp)"
chmod 600 "$platform_settings"
random_hex() { od -An -tx1 -N"$1" /dev/urandom | tr -d ' \n'; }
write_platform_settings() {
  cat >"$platform_settings" <<JSON
{
  "bridgeClass": "local.platform.Bridge",
  "secondBridgeClass": "local.platform.GameSdk",
  "tolvSettingsMap": {"mapping": [{"platform": "Android", "language": "", "settings":
      {"gameId": "${game_id}", "secretKey": "${secret_key}", "enhancedSecretKey": "${enhanced_key}"}}]},
  "guestLogin": {"endpoint": "$1", "gameId": "${game_id}", "publicKey": "${public_key}", "keyString": "${key_string}"},
  "storePublicKey": "${store_key}",
  "attributionDeveloperKey": "${attribution_key}"
}
JSON
}
game_id="$(printf '%010d' $((RANDOM * 32768 + RANDOM)))"
secret_key="$(random_hex 16)"
enhanced_key="$(random_hex 16)"
public_key="$(random_hex 16)"
key_string="$(printf '%07d' $(((RANDOM * 32768 + RANDOM) % 10000000)))"
store_key="$(random_hex 16)"
attribution_key="$(random_hex 8)"
write_platform_settings ""
cleanup() {
  if [[ -n "$server_pid" ]] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$ports" "$platform_settings"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server offers a newer game data version (its folder, over HTTP): the client's live game
# update downloads it, stores the version and resets its assets before the start-up goes on.
./build/release/tools/localserver/localserver --tcp-port 0 --http-port 0 --mode "$mode" \
  --game-data tools/localserver/gamedata --game-data-version 2 --platform-settings "$platform_settings" >"$ports" &
server_pid=$!
# The server prints its two ports once they are bound.
for _ in $(seq 1 100); do
  [[ "$(grep -c '' "$ports" 2>/dev/null || true)" -ge 2 ]] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "run: the local server did not start" >&2; exit 1; }
  sleep 0.05
done
http_port="$(sed -n 's/^http 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$ports")"
[[ -n "$http_port" ]] || { echo "run: the local server printed no HTTP port" >&2; exit 1; }
echo "run: local server (mode $mode) at $(tr '\n' ' ' <"$ports")"
# The client reaches the account platform's guest login on the local server.
write_platform_settings "http://127.0.0.1:${http_port}"

./build/release/app/main/client --config-url "http://127.0.0.1:${http_port}/config" \
  --ip-url "http://127.0.0.1:${http_port}/ip" \
  --bundles "$bundles" --resources build/release/sample/resources --platform-settings "$platform_settings" \
  "${client_args[@]}"
