#!/usr/bin/env bash
# Draws the editor's bundled images with ImageMagick into data/qirel_resurs/:
# a dozen decor sprites (planets, asteroids, soft nebulae, station parts; PNG with
# alpha, the hull panel JPEG), the generator icon, the turret and the tiling
# starfield.
# Every picture is made here from noise and shapes; fixed seeds keep the output
# the same from run to run. Usage: tools/assets/make_images.sh [DATA_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/data}/qirel_resurs
mkdir -p "$out/sprites" "$out/editor" "$out/gun" "$out/sky"
command -v convert >/dev/null || { echo "ImageMagick's convert is needed (apt-get install imagemagick)" >&2; exit 1; }

JPEG=(-strip -type TrueColor -quality 82 -sampling-factor 4:2:0)
PNG=(-strip -depth 8 -type TrueColorAlpha -define png:compression-level=9)

# planet SIZE SEED COLOUR_A COLOUR_B FILE: a shaded, textured disc on transparency.
planet() {
  local size=$1 seed=$2 a=$3 b=$4 file=$5 r=$(($1 / 2 - 2))
  convert -size "${size}x${size}" -seed "$seed" plasma:"$a"-"$b" -blur 0x1 \
    \( -size "${size}x${size}" radial-gradient:white-black -roll -$((size / 6))-$((size / 6)) \
       -level 0,70% \) -compose multiply -composite \
    \( -size "${size}x${size}" xc:black -fill white \
       -draw "circle $((size / 2)),$((size / 2)) $((size / 2)),$((size / 2 - r))" \) \
    -alpha off -compose copy_opacity -composite "${PNG[@]}" "$file"
}

# asteroid SIZE SEED FILE: a lumpy grey rock; the outline is a noisy blurred blob.
asteroid() {
  local size=$1 seed=$2 file=$3
  convert -size "${size}x${size}" -seed "$seed" plasma:grey40-grey70 -colorspace gray \
    -fill '#806a50' -tint 60 \
    \( -size "${size}x${size}" -seed "$seed" plasma:black-white -blur 0x$((size / 10)) \
       \( -size "${size}x${size}" radial-gradient:white-black \) -compose multiply -composite \
       -auto-level -threshold 35% -blur 0x1 \) \
    -alpha off -compose copy_opacity -composite "${PNG[@]}" "$file"
}

# grey_noise SIZE SEED BLUR: smooth grey noise over the full range, as -size ...
# arguments for one image in parentheses. Blurs wrap round (virtual pixels
# tile), so the right edge runs on into the left and the top into the bottom.
grey_noise() {
  echo -size "$1x$1" xc:gray50 -seed "$2" +noise Random -channel G -separate +channel \
    -virtual-pixel tile -blur "0x$3" -auto-level
}

# nebula SIZE SEED DARK LIGHT FILE: a soft cloud with its own alpha, densest
# within and fading to nothing well inside the square, so it blends into the sky
# with no edge; at most 85 % opaque, so stars show through its core.
nebula() {
  local size=$1 seed=$2 dark=$3 light=$4 file=$5
  local s="${size}x${size}"
  # shellcheck disable=SC2046  # grey_noise gives separate arguments on purpose
  convert \
    \( $(grey_noise "$size" "$seed" $((size / 14))) -sigmoidal-contrast 3x50% \
       -set colorspace sRGB -colorspace sRGB -type TrueColor +level-colors "$dark","$light" \) \
    \( -size "$s" radial-gradient:white-black -evaluate pow 1.3 \
       \( $(grey_noise "$size" $((seed + 100)) $((size / 8))) -level -20%,100% \) \
       -compose multiply -composite \
       \( $(grey_noise "$size" $((seed + 200)) $((size / 28 + 1))) -level -150%,100% \) \
       -compose multiply -composite \
       -auto-level -level 8%,80% -blur 0x$((size / 48 + 1)) -level 3%,100% \
       -evaluate multiply 0.85 \) \
    -alpha off -compose copy_opacity -composite "${PNG[@]}" "$file"
}

planet 256 11 '#c05030' '#602010' "$out/sprites/planet_red.png"
planet 192 12 '#3070d0' '#103060' "$out/sprites/planet_blue.png"
planet 128 13 '#d0c080' '#705020' "$out/sprites/planet_sand.png"
asteroid 128 21 "$out/sprites/asteroid_large.png"
asteroid 96 22 "$out/sprites/asteroid_medium.png"
asteroid 64 23 "$out/sprites/asteroid_small.png"
nebula 256 31 '#3a1070' '#e070ff' "$out/sprites/nebula_violet.png"
nebula 256 32 '#0a4050' '#60ffc0' "$out/sprites/nebula_green.png"
nebula 192 33 '#702008' '#ffc060' "$out/sprites/nebula_amber.png"

# Station parts: a hub ring (PNG with alpha), a hull panel (JPEG), a solar arm (PNG).
convert -size 128x128 xc:none -fill '#8a9099' -stroke '#3a4048' -strokewidth 3 \
  -draw 'circle 64,64 64,8' -fill '#20242a' -draw 'circle 64,64 64,40' \
  -fill '#d0d8e0' -stroke none -draw 'rectangle 60,8 68,120' -draw 'rectangle 8,60 120,68' \
  -fill '#ffcc40' -draw 'circle 64,64 64,56' "${PNG[@]}" "$out/sprites/station_hub.png"
convert -size 128x128 -seed 41 plasma:grey55-grey65 -colorspace gray -fill '#7080a0' -tint 40 \
  -stroke '#2a2e36' -strokewidth 2 -fill none \
  -draw 'rectangle 4,4 123,123' -draw 'line 4,44 123,44' -draw 'line 4,84 123,84' \
  -draw 'line 64,4 64,123' -fill '#ff4020' -stroke none \
  -draw 'circle 20,20 20,24' -draw 'circle 108,108 108,112' "${JPEG[@]}" "$out/sprites/station_panel.jpg"
convert -size 192x64 xc:none -fill '#b0b4bc' -draw 'rectangle 0,26 191,38' \
  -fill '#1a2a6a' -stroke '#6080c0' -strokewidth 1 \
  -draw 'rectangle 8,2 88,24' -draw 'rectangle 8,40 88,62' \
  -draw 'rectangle 104,2 184,24' -draw 'rectangle 104,40 184,62' \
  -stroke '#6080c0' -draw 'line 48,2 48,62' -draw 'line 144,2 144,62' \
  "${PNG[@]}" "$out/sprites/station_arm.png"

# Generator icon: a green spawn ring with the letter G, 64x64 with alpha.
convert -size 64x64 xc:none -fill none -stroke '#40ff60' -strokewidth 4 \
  -draw 'circle 32,32 32,4' -stroke '#40ff60' -strokewidth 6 \
  -draw 'arc 18,18 46,46 20,320' -draw 'line 34,32 46,32' "${PNG[@]}" "$out/editor/G.png"

# Turret seen from above: an armoured round base, a turret head and a barrel.
convert -size 128x128 xc:none \
  -fill '#505a48' -stroke '#20241c' -strokewidth 3 -draw 'polygon 64,6 118,34 118,94 64,122 10,94 10,34' \
  -fill '#7a8a68' -draw 'circle 64,64 64,30' \
  -fill '#3a4232' -draw 'rectangle 58,6 70,64' \
  -fill '#c04020' -stroke none -draw 'circle 64,64 64,56' "${PNG[@]}" "$out/gun/p1.png"

# Starfield: sparse stars of a few brightnesses over a faint blue haze. The sky
# is drawn as squares side by side, so the picture tiles: every blur and the
# stars' growth wrap round, and the haze is fine and faint enough that no square
# shows as a lighter or darker block in a zoomed-out view.
# shellcheck disable=SC2046
convert -size 512x512 xc:black -seed 51 +noise Random -channel G -separate +channel \
  -threshold 99.6% \
  \( -size 512x512 xc:black -seed 52 +noise Random -channel R -separate +channel \
     -threshold 99.9% -virtual-pixel tile -morphology dilate disk:1 -blur 0x0.7 \) \
  -compose lighten -composite -set colorspace sRGB -colorspace sRGB -type TrueColor \
  \( $(grey_noise 512 53 16) -set colorspace sRGB -colorspace sRGB \
     +level-colors '#02040e','#0a1636' \) -compose screen -composite \
  "${JPEG[@]}" "$out/sky/g.jpg"

echo "images written to $out"
