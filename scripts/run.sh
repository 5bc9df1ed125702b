#!/usr/bin/env bash
# Installs what is needed, builds the release client, the local server, the data import tool and the
# benchmarks, imports the sample world's design tables (tests/support/sample_world) into the game data
# bundle folder the client loads (--bundles), starts the local server on ephemeral ports and runs the client's start-up against it (the installer binds the
# services, the start-up manager runs the start-up jobs behind the loading screen), then keeps
# running frames until SIGINT/SIGTERM or --frames. The client's log says how far the start-up
# got and which step needs something the client does not have yet.
#
#   ./scripts/run.sh [--mode normal|maintenance|update-required] [--fresh-device] [--user NAME] [--context map]
#                    [client arguments...]
#
# --mode picks the local server's login answers; --fresh-device forgets what an earlier run stored
# (the bundle cache and the stored game version); every other argument goes to the client
# (for example: --frames 120). The server is stopped when the client ends. --user NAME runs the
# developer build (the debug preset) instead, which logs in as NAME through the developer
# start-up at the local server. --context map runs the developer build as well: once the player
# base is shown, the client opens the transition to the map, which replaces the base with the map
# context, which asks the local server for the map views around the base; the log shows the context starting, each view request and the entities of each
# view by type. Every run posts the client's crash reports to the local server
# (/crash), which keeps and logs them. Once the shared logic is loaded, the client fetches the local
# server's sample battle report "sample-raid", simulates it again and sums it up in the log.
#
# Exit status: the client's (0 once it reached the player base or ran until stopped, 1 when a
# --frames run ended before the player base or the client failed, 2 for a usage error); 2 for
# a usage error of this script, found before anything is installed or built. SIGINT and SIGTERM sent
# to this script go to the client, which stops, and the run ends with the client's status. The local
# server writes its lines to build/release/run-data/localserver.log; the run's last line names it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/forward_signals.sh
source scripts/run_data.sh

usage() {
  cat <<'HELP'
Usage: ./scripts/run.sh [options] [client options]

Builds the release client, the local server and the import tool, imports the sample world,
starts the local server and runs the client against it until SIGINT/SIGTERM or --frames.

Options of the run:
  --mode MODE         the local server's login answers: normal (default), maintenance,
                      update-required, deep-nesting, silent-login or stall
  --fresh-device      forget what earlier runs stored (bundle cache, game version)
  --user NAME         log in as NAME through the developer start-up (developer build)
  --context map       enter the map context once the player base is shown (developer build)
  -h, --help          show this help

Client options (passed on; the client's own --help lists them all):
  --frames N          run N frames, then exit (0: until SIGINT/SIGTERM)
  --log-level LEVEL   log, warning or error: the lowest level of ordinary lines written
  --log-filters NAME,...  ordinary and warning lines only of these filters
  --crash-url URL     where the crash reports go (loopback only; by default the local server)
  --log-file          copy the log to a file in the data folder (developer build)
The options marked "developer build" make the run build and run the developer build.

SIGINT and SIGTERM go to the client, which stops. The local server's lines go to a log file in
the run's data folder; the run's last line names it.

Exit status: the client's: 0 when it reached the player base (or ran until stopped), 1 when
a --frames run ended before it or the client failed, 2 for a usage error.
HELP
}
usage_error() {
  echo "run: $1 (./scripts/run.sh --help lists the options)" >&2
  exit 2
}

mode=normal
user=""
context=""
fresh=0
developer_reason=""
crash_url=""
client_args=()
while (($#)); do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --mode) (($# >= 2)) || usage_error "--mode needs a value"; mode="$2"; shift 2 ;;
    --mode=*) mode="${1#--mode=}"; shift ;;
    --user) (($# >= 2)) || usage_error "--user needs a name"; user="$2"; shift 2 ;;
    --user=*) user="${1#--user=}"; shift ;;
    --context) (($# >= 2)) || usage_error "--context needs a value"; context="$2"; shift 2 ;;
    --context=*) context="${1#--context=}"; shift ;;
    --fresh-device) fresh=1; shift ;;
    --frames)
      (($# >= 2)) || usage_error "--frames needs a number"
      [[ "$2" =~ ^[0-9]+$ ]] || usage_error "--frames must be a whole number of 0 or more, not '$2'"
      client_args+=("$1" "$2"); shift 2 ;;
    --frames=*)
      [[ "${1#--frames=}" =~ ^[0-9]+$ ]] || usage_error "--frames must be a whole number of 0 or more, not '${1#--frames=}'"
      client_args+=("$1"); shift ;;
    --log-file) developer_reason="--log-file"; client_args+=("$1"); shift ;;
    # The user's crash report address wins over the local server's.
    --crash-url) (($# >= 2)) || usage_error "--crash-url needs a URL"; crash_url="$2"; shift 2 ;;
    --crash-url=*) crash_url="${1#--crash-url=}"; shift ;;
    *) client_args+=("$1"); shift ;;
  esac
done
case "$mode" in
  normal|maintenance|update-required|deep-nesting|silent-login|stall) ;;
  *) usage_error "--mode must be normal, maintenance, update-required, deep-nesting, silent-login or stall, not '$mode'" ;;
esac
if [[ -n "$context" && "$context" != map ]]; then usage_error "--context must be map, not '$context'"; fi
if [[ -n "$user" && ! "$user" =~ ^[A-Za-z0-9_.-]+$ ]]; then
  usage_error "--user must be a name of letters, digits, '.', '_' and '-', not '$user'"
fi
if [[ -n "$user" ]]; then developer_reason="--user"; fi
if [[ -n "$context" ]]; then developer_reason="--context"; fi
if [[ -n "${VYK_RUN_CHECK_ONLY:-}" ]]; then  # the arguments' test stops here
  echo "run: crash reports to ${crash_url:-the local server}; client options: ${client_args[*]}"
  exit 0
fi

./scripts/install-deps.sh
# The benchmarks the README points at (build/release/bench/vyk_bench) are built beside them.
./scripts/build.sh release --target client localserver import sample_game_data vyk_bench
# The developer build of the client, for --user, --context and --log-file.
client_build=release
if [[ -n "$developer_reason" ]]; then
  echo "run: $developer_reason needs the developer build of the client: building and running it"
  ./scripts/build.sh debug --target client
  client_build=debug
fi

# Two versions of the bundles: version 0, built into the client (the fixtures' tables), and
# version 1, served by the local server (the imported sample world's tables over them, made once
# the server's port is known). The live update downloads what changed into the bundle cache of the
# data folder, which a rerun keeps.
versions="build/release/bundle_versions"
python3 scripts/make_bundles.py "$versions/v0" game_data=build/release/sample/bundles/game_data \
  texts=build/release/sample/bundles/texts lua_scripts=scripting/lua_scripts audio=assets/audio/sample_bundle portraits=assets/bundles/sample_ui \
  sprites=assets/bundles/sample_sprites
mkdir -p "$versions/v1"
data_dir="build/release/run-data"
if ((fresh)); then rm -rf "$data_dir"; fi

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
server_log=""
cleanup() {
  if [[ -n "$child_pid" ]] && kill -0 "$child_pid" 2>/dev/null; then
    kill -TERM "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
  fi
  if [[ -n "$server_pid" ]] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$ports" "$platform_settings"
  if [[ -n "$server_log" ]]; then echo "run: the local server's log: $server_log"; fi
}
trap cleanup EXIT
# Until the client runs, SIGINT and SIGTERM end the run (130, 143); then they go to the client.
trap 'exit 130' INT
trap 'exit 143' TERM

# The server offers bundle version 1 (over HTTP): the client's live game update downloads the
# changed bundles, caches the manifest, stores the version and resets its assets before the
# start-up goes on; the game data is then read from the cache. The served game data names the
# server's HTTP port (the telemetry address), so a rerun asks for the port of the last run and,
# when that one is taken, offers the next version on a new port (the client downloads it).
# The data folder and the run's own files in it are the user's only, like every file the client
# writes there.
open_run_data "$data_dir" run-server localserver.log
run_state="$data_dir/run-server"
# Every line the local server writes (each request it answers, the crash reports it keeps).
server_log="$data_dir/localserver.log"
: >"$server_log"
last_port=0
game_version=1
if [[ -f "$run_state" ]]; then read -r last_port game_version <"$run_state" || true; fi
[[ "$last_port" =~ ^[0-9]+$ && "$game_version" =~ ^[0-9]+$ ]] || { last_port=0; game_version=1; }
start_server() {
  : >"$ports"
  ./build/release/tools/localserver/localserver --tcp-port 0 --http-port "$1" --mode "$mode" \
    --bundles "$versions/v1" --game-data-version "$2" --platform-settings "$platform_settings" >"$ports" \
    2>>"$server_log" &
  server_pid=$!
  # The server prints its two ports once they are bound.
  for _ in $(seq 1 100); do
    [[ "$(grep -c '' "$ports" 2>/dev/null || true)" -ge 2 ]] && return 0
    kill -0 "$server_pid" 2>/dev/null || return 1
    sleep 0.05
  done
}
if ((last_port == 0)) || ! start_server "$last_port" "$game_version"; then
  if ((last_port != 0)); then
    game_version=$((game_version + 1))
    echo "run: port $last_port of the last run is taken: the local server offers game data version $game_version" \
      >>"$server_log"
  fi
  start_server 0 "$game_version" || { echo "run: the local server did not start (its log: $server_log)" >&2; exit 1; }
fi
http_port="$(sed -n 's/^http 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$ports")"
[[ -n "$http_port" ]] || { echo "run: the local server printed no HTTP port" >&2; exit 1; }
echo "$http_port $game_version" >"$run_state"
echo "run: local server (mode $mode) at $(tr '\n' ' ' <"$ports")"

# The sample world's design tables, imported into game data files. Its telemetry address names the
# local server's "/telemetry" on loopback: the copy imported here carries this run's port.
world="build/release/sample_world_run"
rm -rf "$world"
cp -r tests/support/sample_world "$world"
sed -i "s#^telemetryClientUrl\thttp://127\.0\.0\.1:[0-9]*/#telemetryClientUrl\thttp://127.0.0.1:${http_port}/#" \
  "$world/TSVs/Global/Global_Variables.tsv"
imported="build/release/sample_world_import"
./build/release/tools/import/import --data "$world" --out "$imported"
echo "run: sample world imported to $imported (telemetry to http://127.0.0.1:${http_port}/telemetry)"
# The texts bundle carries the sample world's language list over the sample one, so the client reads
# the world's texts (they come with its tables in the game data bundle), as the built-in bundles do.
mkdir -p "$imported/texts"
cp "$imported/json/Resources/LanguageData.json" "$imported/texts/LanguageData.json"
python3 scripts/make_bundles.py "$versions/v1" game_data=build/release/sample/bundles/game_data \
  game_data="$imported/game_data" texts=build/release/sample/bundles/texts texts="$imported/texts" \
  lua_scripts=scripting/lua_scripts audio=assets/audio/sample_bundle portraits=assets/bundles/sample_ui \
  sprites=assets/bundles/sample_sprites
# The client reaches the account platform's guest login on the local server.
write_platform_settings "http://127.0.0.1:${http_port}"

tcp_port="$(sed -n 's/^tcp 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$ports")"
developer_args=()
if [[ -n "$user" ]]; then
  developer_args=(--user "$user" --server "127.0.0.1:${tcp_port}")
fi
if [[ -n "$context" ]]; then
  developer_args+=(--context "$context")
fi

if [[ -z "$crash_url" ]]; then crash_url="http://127.0.0.1:${http_port}/crash"; fi

# SIGINT and SIGTERM sent to this script go to the client, whose own handlers stop it after the
# frame it is in; the client's status is the run's (the server is stopped on the way out).
run_forwarding_signals "./build/${client_build}/client/main/client" --config-url "http://127.0.0.1:${http_port}/config" \
  --ip-url "http://127.0.0.1:${http_port}/ip" --crash-url "$crash_url" \
  "${developer_args[@]}" \
  --bundles-dir "$versions/v0" --data-dir "$data_dir" --resources build/release/sample/resources \
  --platform-settings "$platform_settings" \
  --battle-report sample-raid \
  "${client_args[@]}"
exit "$child_status"
