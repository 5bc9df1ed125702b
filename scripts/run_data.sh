# open_run_data FOLDER FILE...: makes the run's data folder the user's only (0700) and each named
# file in it, new or kept from an earlier run, the user's only too (0600), as the client keeps every
# file it writes there. The files are created empty when missing and otherwise left as they are.
# Sourced by run.sh.
open_run_data() {
  local folder="$1"
  shift
  (umask 077 && mkdir -p "$folder")
  chmod 700 "$folder"
  local name
  for name in "$@"; do
    (umask 077 && : >>"$folder/$name")
    chmod 600 "$folder/$name"
  done
}
