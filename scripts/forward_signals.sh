# run_forwarding_signals COMMAND...: runs COMMAND in the background, sends it every SIGINT and
# SIGTERM this shell gets, waits until it ends and sets child_status to its exit status.
# child_pid names the command while it runs (an EXIT trap may stop it). Sourced by run.sh.
#
# A command in the foreground would keep the shell from running its traps until it ended, so a
# SIGTERM sent to the script alone (what timeout and CI runners send) would go unheard. A trapped
# signal ends the shell's wait early, with a status above 128 while the command still runs: the
# shell then waits again, so the status is always the command's own.
child_pid=""
child_status=0
run_forwarding_signals() {
  "$@" &
  child_pid=$!
  trap 'kill -INT "$child_pid" 2>/dev/null || true' INT
  trap 'kill -TERM "$child_pid" 2>/dev/null || true' TERM
  while :; do
    child_status=0
    wait "$child_pid" || child_status=$?
    if ((child_status > 128)) && kill -0 "$child_pid" 2>/dev/null; then continue; fi
    break
  done
  child_pid=""
}
