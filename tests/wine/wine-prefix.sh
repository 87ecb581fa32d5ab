#!/usr/bin/env bash
# Makes the tests' Wine prefix ready (once) and starts its server:
#   tests/wine/wine-prefix.sh PREFIX
# Japanese locale (code page 932), a 1024x768 virtual desktop, caption-button
# font, drives of every type. The server is kept alive, its output detached
# (dt_start_wine_server).
set -euo pipefail
export DT_WINE_PREFIX="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# Booting a prefix wants a display: the caller's when it answers, else a virtual one.
source "$here/xvfb.sh"
source "$here/wine-env.sh"

if [ ! -f "$WINEPREFIX/.dusktender-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  "$DT_WINE" wineboot -i </dev/null >/dev/null 2>&1
  "$DT_WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
  "$DT_WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  dt_stop_wine_server
  touch "$WINEPREFIX/.dusktender-ready"
fi
# Drives of every kind the tasks meet, with labels: D: a second hard disk,
# R: a RAM disk, E: a CD-ROM, A: a floppy (C: and Z: are fixed already).
# Types and labels are read when the server starts: set them, then restart it.
drives_ready="$WINEPREFIX/.dusktender-drives-1"
if [ ! -f "$drives_ready" ]; then
  for drive in d:hd:DATA r:ramdisk:RAMDISK e:cdrom:CDROM a:floppy:FLOPPY; do
    IFS=: read -r letter type label <<<"$drive"
    folder="$WINEPREFIX/drives/$letter"
    mkdir -p "$folder"
    printf '%s' "$label" > "$folder/.windows-label"
    ln -sfn "../drives/$letter" "$WINEPREFIX/dosdevices/$letter:"
    "$DT_WINE" reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d "$type" /f </dev/null >/dev/null 2>&1
  done
  dt_stop_wine_server
  touch "$drives_ready"
fi
dt_start_wine_server
