#!/usr/bin/env bash
# Makes one Wine worker ready and starts its server:
#   tests/wine/worker-prefix.sh TEMPLATE WORKER_PREFIX DISPLAY
# The worker's prefix is a copy of the prepared TEMPLATE (copied again when
# the template was made anew), its virtual display is started when it does
# not answer yet. Copying a prepared prefix takes a second or two; booting
# one takes most of a minute.
set -euo pipefail
template="$1" prefix="$2" display="$3"
here="$(cd "$(dirname "$0")" && pwd)"
[ -f "$template/.dusktender-ready" ] || { echo "no prepared prefix at $template (tests/wine/wine-prefix.sh)" >&2; exit 1; }

export DISPLAY="$display"
source "$here/display.sh"
dt_start_display "$display"

export DT_WINE_PREFIX="$prefix"
source "$here/wine-env.sh"

# One worker is made ready by one process at a time (two scripts started by
# hand). The lock is let go before any server starts: a process that
# inherited it would hold it for as long as it lives.
mkdir -p "$(dirname "$prefix")"
exec {lock}>"$prefix.lock"
flock "$lock"

# What the copy was made from: the template's markers and their times.
stamp="$(cd "$template" && stat -c '%n %Y' .dusktender-* | tr '\n' ' ')"
if [ ! -f "$prefix/.dusktender-worker" ] || [ "$(cat "$prefix/.dusktender-worker")" != "$stamp" ]; then
  dt_stop_wine_server
  rm -rf "$prefix"
  rm -rf "$prefix.new"
  mkdir -p "$prefix.new"
  # The system's own binaries (over a gigabyte) are shared as hard links:
  # nothing writes them, and a stand-in installed there is a new file of
  # this worker. Everything else (registry, profile, settings files) is a
  # copy of its own.
  shared=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs)
  tar -C "$template" "${shared[@]/#/--exclude=./}" -cf - . | tar -C "$prefix.new" -xf -
  for folder in "${shared[@]}"; do
    [ -d "$template/$folder" ] && cp -al "$template/$folder" "$prefix.new/$folder"
  done
  mv "$prefix.new" "$prefix"
  printf '%s' "$stamp" > "$prefix/.dusktender-worker"
fi
exec {lock}>&-
dt_start_wine_server
