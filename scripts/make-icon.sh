#!/usr/bin/env bash
# Draws the editor's icon with ImageMagick: a ship climbing over a starfield on a
# rounded night-blue tile, drawn at 256 px and scaled down for the smaller sizes
# of the icon theme. Shapes only, at fixed places, so every run gives the same
# pictures. Writes desktop/icons/hicolor/<N>x<N>/apps/tarvelon-editor.png.
# Usage: scripts/make-icon.sh [OUT_DIR]   (the default is desktop/icons/hicolor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/desktop/icons/hicolor}
command -v convert >/dev/null || { echo "ImageMagick's convert is needed (apt-get install imagemagick)" >&2; exit 1; }

SIZES=(16 32 48 64 128 256)
# No time stamps in the files: the same drawing gives the same bytes.
PNG=(-strip -depth 8 -define png:exclude-chunks=date,time -define png:compression-level=9)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stars: x,y,radius on the 256 px tile.
stars=(40,52,3 200,40,2.5 222,110,2 30,150,2 70,210,2.5 196,200,3 120,28,1.8 162,76,1.5
       86,96,1.5 226,238,1.5 18,92,1.5 150,232,2)
star_draw=()
for s in "${stars[@]}"; do
  IFS=, read -r x y r <<<"$s"
  star_draw+=(-draw "circle $x,$y $x,$(awk -v y="$y" -v r="$r" 'BEGIN { print y - r }')")
done

convert -size 256x256 gradient:'#1b2a5e'-'#05070f' \
  -fill '#fff6d8' "${star_draw[@]}" \
  -fill '#ff8a1f' -draw "polygon 112,186 128,236 144,186" \
  -fill '#ffd34d' -draw "polygon 119,186 128,216 137,186" \
  -fill '#9fb4cc' -draw "polygon 128,40 150,112 204,172 204,188 148,172 128,190 108,172 52,188 52,172 106,112" \
  -fill '#e8eef6' -draw "polygon 128,40 146,112 146,176 128,190 110,176 110,112" \
  -fill '#c8312f' -draw "polygon 52,172 52,188 40,196 40,160" \
  -fill '#c8312f' -draw "polygon 204,172 204,188 216,196 216,160" \
  -fill '#3fb6ff' -draw "ellipse 128,104 9,20 0,360" \
  \( -size 256x256 xc:black -fill white -draw "roundrectangle 8,8 247,247 44,44" \) \
  -alpha off -compose copy_opacity -composite "${PNG[@]}" "$work/icon.png"

for size in "${SIZES[@]}"; do
  mkdir -p "$out/${size}x${size}/apps"
  convert "$work/icon.png" -filter Lanczos -resize "${size}x${size}" "${PNG[@]}" \
    "$out/${size}x${size}/apps/tarvelon-editor.png"
done
echo "icons written to $out"
