# Sourced before tests/wine/wine-env.sh by everything that runs in the tests'
# Wine: gives this test a Wine worker of its own, so that tests run side by
# side. A worker is a copy of the prepared prefix (DT_WINE_PREFIX, made by
# tests/wine/wine-prefix.sh) with its own virtual display and so its own
# Wine server. The workers are a pool of DT_TEST_WORKERS (two more than the
# cores; test.sh runs as many tests at once): a test takes the first
# free one, or DT_WORKER when it is set. A test never needs to know which it got.
: "${DT_WINE_PREFIX:?DT_WINE_PREFIX (the prepared prefix) is not set}"

# dt_take_worker: the first free worker, marked as this test's. A worker's
# owner file holds the process id of the test that took it; it is free
# again once that process has ended, however it ended (nothing to release,
# and no lock held while the test runs: Wine's own processes, which outlive
# the test, would inherit it).
dt_take_worker() {
  local cores pool dir n
  cores=$(nproc 2>/dev/null || echo 2)
  pool=${DT_TEST_WORKERS:-$((cores + 2))}
  dir="$DT_WINE_PREFIX-workers"
  mkdir -p "$dir"
  while true; do
    for ((n = 0; n < pool; n++)); do
      if (
        flock 9
        owner=$(cat "$dir/$n.owner" 2>/dev/null || true)
        if [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; then exit 1; fi
        echo $$ >"$dir/$n.owner"
      ) 9>"$dir/pool.lock"; then
        echo "$n"
        return 0
      fi
    done
    sleep 0.5  # every worker busy: more tests at once than workers
  done
}

if [ -z "${DT_WORKER_READY:-}" ]; then
  DT_WORKER="${DT_WORKER:-$(dt_take_worker)}"
  DT_WINE_TEMPLATE="$DT_WINE_PREFIX"
  # Displays 80, 81, ... unless a developer keeps several trees apart.
  export DISPLAY=":$((${DT_DISPLAY_BASE:-80} + DT_WORKER))"
  export DT_WINE_PREFIX="${DT_WINE_TEMPLATE}-workers/$DT_WORKER"
  export DT_WORKER DT_WINE_TEMPLATE DT_WORKER_READY=1
  bash "$(dirname "${BASH_SOURCE[0]}")/worker-prefix.sh" "$DT_WINE_TEMPLATE" "$DT_WINE_PREFIX" "$DISPLAY" ||
    { echo "worker $DT_WORKER: its Wine prefix could not be made ready" >&2; return 1 2>/dev/null || exit 1; }
fi
