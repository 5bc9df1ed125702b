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
forward_signal() {
  if [[ -n "$child_pid" ]]; then kill -"$1" "$child_pid" 2>/dev/null || true; else pending_signal=$1; fi
}
run_forwarding_signals() {
  # The traps are set before the command starts: a command that is quick to get ready could
  # otherwise be signalled while this shell still had the default handlers and ended at once.
  # A signal heard before the command's pid is known is sent on as soon as it is.
  pending_signal=""
  trap 'forward_signal INT' INT
  trap 'forward_signal TERM' TERM
  "$@" &
  child_pid=$!
  if [[ -n "$pending_signal" ]]; then kill -"$pending_signal" "$child_pid" 2>/dev/null || true; fi
  while :; do
    child_status=0
    wait "$child_pid" || child_status=$?
    if ((child_status > 128)) && kill -0 "$child_pid" 2>/dev/null; then continue; fi
    break
  done
  child_pid=""
}
