# The number of parallel jobs of the build and of the tests, sourced by build.sh and test.sh.
#
# memory_bound_jobs GIB: one job per CPU, but no more than one per GIB gibibytes of available
# memory (at least one job). A sanitizer compile takes about 1 to 2 GB (the largest test sources are
# split so that none needs much more) and a
# sanitizer test process up to about one; more jobs than the memory holds end with the kernel
# killing a compiler ("ninja: build stopped") or with every test crawling until its time-out.
# VYK_CPUS and VYK_MEMINFO stand in for nproc and /proc/meminfo (the scripts' tests set them).
memory_bound_jobs() {
  local per_job="$1" cpus memory jobs
  cpus="${VYK_CPUS:-$(nproc)}"
  memory=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' "${VYK_MEMINFO:-/proc/meminfo}" 2>/dev/null || true)
  jobs="$cpus"
  if [[ "$memory" =~ ^[0-9]+$ ]]; then
    local fit=$(( memory / (per_job * 1024) ))
    (( fit < jobs )) && jobs="$fit"
  fi
  (( jobs < 1 )) && jobs=1
  echo "$jobs"
}

# build_job_memory PRESET: the gibibytes one compile of the preset may take (the setting
# VYK_BUILD_JOB_GIB overrides it).
build_job_memory() {
  if [[ -n "${VYK_BUILD_JOB_GIB:-}" ]]; then echo "$VYK_BUILD_JOB_GIB"; return; fi
  echo 2
}

# check_jobs WHAT VALUE: refuses (exit 2) a job count that is no whole number above 0.
check_jobs() {
  if ! [[ "$2" =~ ^[1-9][0-9]*$ ]]; then
    echo "$1 must be a whole number above 0, not '$2'" >&2
    exit 2
  fi
}
