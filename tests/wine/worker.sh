# Sourced before tests/wine/wine-env.sh by everything that runs in the tests'
# Wine: gives this test a Wine worker of its own, so that tests run side by
# side. A worker is a copy of the prepared prefix (DT_WINE_PREFIX, made by
# tests/wine/wine-prefix.sh) with its own virtual display and so its own
# Wine server. ctest hands out the workers as resources (test.sh writes the
# list of workers, tests ask for "wine:1"); a test started by hand takes
# worker DT_WORKER (default 0). A test never needs to know which it got.
: "${DT_WINE_PREFIX:?DT_WINE_PREFIX (the prepared prefix) is not set}"

dt_worker_id() {
  # ctest: CTEST_RESOURCE_GROUP_0_WINE="id:1,slots:1"
  local given="${CTEST_RESOURCE_GROUP_0_WINE:-}"
  if [[ "$given" =~ id:([0-9]+) ]]; then echo "${BASH_REMATCH[1]}"; else echo "${DT_WORKER:-0}"; fi
}

if [ -z "${DT_WORKER_READY:-}" ]; then
  DT_WORKER="$(dt_worker_id)"
  DT_WINE_TEMPLATE="$DT_WINE_PREFIX"
  # Displays 80, 81, ... unless a developer keeps several trees apart.
  export DISPLAY=":$((${DT_DISPLAY_BASE:-80} + DT_WORKER))"
  export DT_WINE_PREFIX="${DT_WINE_TEMPLATE}-workers/$DT_WORKER"
  export DT_WORKER DT_WINE_TEMPLATE DT_WORKER_READY=1
  bash "$(dirname "${BASH_SOURCE[0]}")/worker-prefix.sh" "$DT_WINE_TEMPLATE" "$DT_WINE_PREFIX" "$DISPLAY" ||
    { echo "worker $DT_WORKER: its Wine prefix could not be made ready" >&2; return 1 2>/dev/null || exit 1; }
fi
