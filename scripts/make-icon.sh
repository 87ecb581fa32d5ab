#!/usr/bin/env bash
# Makes src/res/Dusktender.ico: the hand-drawn 16 and 32 pixel images as
# they are, and the sizes Windows asks for at higher DPI (20, 24, 48 and
# 256 pixels) drawn from the same shapes and colours (the 32 pixel image's
# rounded square, crescent and bar, measured in its 32-unit grid).
# Reproducible: running it again gives the same images.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
icon="$here/src/res/Dusktender.ico"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The hand-drawn images, found by their size.
convert "$icon" "$work/frame-%d.png"
for frame in "$work"/frame-*.png; do
  size=$(identify -format '%w' "$frame")
  case "$size" in 16|32) cp "$frame" "$work/$size.png" ;; esac
done
[ -f "$work/16.png" ] && [ -f "$work/32.png" ] || { echo "no 16 and 32 pixel images in $icon" >&2; exit 1; }

# k: pixels per unit of the 32-unit grid.
draw() {
  local size=$1
  local k
  k=$(awk -v s="$size" 'BEGIN{print s/32}')
  p() { awk -v k="$k" -v v="$1" 'BEGIN{printf "%.2f", v*k}'; }
  convert -size "${size}x${size}" xc:none \
    -fill '#F3B33D' -draw "circle $(p 16),$(p 17) $(p 26.5),$(p 17)" \
    -fill '#1D2A5A' -draw "circle $(p 21.5),$(p 11.5) $(p 32),$(p 11.5)" \
    -fill '#7FC8FF' -draw "rectangle $(p 4),$(p 24) $(p 26),$(p 27)" \
    \( -size "${size}x${size}" xc:none -fill '#1D2A5A' \
       -draw "roundrectangle $(p 1),$(p 1) $(p 31),$(p 31) $(p 6),$(p 6)" \) \
    +swap -compose Over -composite \
    \( -size "${size}x${size}" xc:none -fill white \
       -draw "roundrectangle $(p 1),$(p 1) $(p 31),$(p 31) $(p 6),$(p 6)" \) \
    -compose DstIn -composite \
    -define png:color-type=6 "$work/$size.png"
}
for size in 20 24 48 256; do draw "$size"; done

convert "$work/16.png" "$work/20.png" "$work/24.png" "$work/32.png" "$work/48.png" "$work/256.png" "$icon"
identify -format '%wx%h ' "$icon"; echo
