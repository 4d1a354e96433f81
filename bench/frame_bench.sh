#!/usr/bin/env bash
# Editor frame time and start-up time, as ratios from one run:
#   1. the mean frame with a level of 1,000,000 sprites (100 per row, so about 300
#      in the three rows at the camera) against the mean frame of an empty level
#      (goal <= 1.5), and against a level of only those 300 sprites (the same
#      rows at the camera, nothing else): a frame must cost what the camera's
#      rows cost, not what the level holds;
#   2. start-up with 200 catalogue images of 512x512 against DevIL alone decoding
#      the same files (goal <= 2).
# Each figure is the better of two runs; the ratios are also printed as
# "result NAME VALUE" lines for bench/run_all.sh. Usage: bench/frame_bench.sh [BUILD_DIR] [FRAMES]   (needs tarvelon-editor,
# make_bench_map and bench_devil_decode in BUILD_DIR/bin; runs under xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-500}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LIBGL_ALWAYS_SOFTWARE=1
for tool in tarvelon-editor make_bench_map bench_devil_decode; do
  [ -x "$build/bin/$tool" ] || { echo "missing $build/bin/$tool (build it first)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# program_dir DIR: a program folder with the bundled data and the editor.
program_dir() {
  mkdir -p "$1/bin"
  cp -r "$root/data/." "$1/"
  cp "$build/bin/tarvelon-editor" "$1/bin/"
}
# run_editor DIR ARGS...: the editor's own timing lines.
run_editor() {
  local dir=$1; shift
  xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/bin/tarvelon-editor" "$@" 2>/dev/null
}
value() { sed -n "s/^$1: \([0-9.]*\).*/\1/p" | tail -1; }
# best_of FIELD COMMAND...: the smallest FIELD of two runs (the machine may be shared).
best_of() {
  local field=$1; shift
  local a b
  a=$("$@" | value "$field")
  b=$("$@" | value "$field")
  awk -v a="$a" -v b="$b" 'BEGIN { print (a < b ? a : b) }'
}

echo "== frames ($frames per level)"
program_dir "$tmp/frames"
"$build/bin/make_bench_map" "$tmp/million.map" 1000000 asteroid_small.png
"$build/bin/make_bench_map" "$tmp/camera_rows.map" 300 asteroid_small.png 3
empty=$(best_of 'mean frame ms' run_editor "$tmp/frames" --bench-frames "$frames")
full=$(best_of 'mean frame ms' run_editor "$tmp/frames" --bench-frames "$frames" --map "$tmp/million.map")
rows=$(best_of 'mean frame ms' run_editor "$tmp/frames" --bench-frames "$frames" \
  --map "$tmp/camera_rows.map")
# For information: the same 300 at 0.06, the size the sample level gives this image
# (0.12 is its largest asteroid's): the frame's cost grows with the pixels blended.
"$build/bin/make_bench_map" "$tmp/camera_rows_small.map" 300 asteroid_small.png 3 0.06
small_rows=$(best_of 'mean frame ms' run_editor "$tmp/frames" --bench-frames "$frames" \
  --map "$tmp/camera_rows_small.map")
echo "empty level:            $empty ms per frame"
echo "300 sprites, 3 rows:    $rows ms per frame"
echo "the same at half size:  $small_rows ms per frame"
echo "1,000,000 sprites:      $full ms per frame"
awk -v f="$full" -v e="$empty" -v r="$rows" -v h="$small_rows" 'BEGIN {
  printf "frame ratio, full/empty:       %.2f (goal <= 1.5)\n", f / e
  printf "frame ratio, full/camera rows: %.2f (the level size alone)\n", f / r
  printf "frame ratio, half-size rows/empty: %.2f (for information)\n", h / e
  printf "result frame_full_empty %.4f\n", f / e }'

echo "== start-up with 200 images of 512x512"
program_dir "$tmp/startup"
sprites="$tmp/startup/qirel_resurs/sprites"
rm -f "$sprites"/*
# Four different pictures (JPEG, and PNG with alpha), fifty copies of each.
for seed in 1 2; do
  convert -size 512x512 -seed $seed plasma:fractal -quality 85 "$tmp/p$seed.jpg"
  convert -size 512x512 -seed $seed plasma:fractal \
    \( -size 512x512 radial-gradient:white-black \) -alpha off -compose copy_opacity -composite \
    "$tmp/p$seed.png"
done
for i in $(seq -w 1 50); do
  for seed in 1 2; do
    cp "$tmp/p$seed.jpg" "$sprites/big_${seed}_$i.jpg"
    cp "$tmp/p$seed.png" "$sprites/big_${seed}_$i.png"
  done
done
startup=$(best_of 'startup ms' run_editor "$tmp/startup" --bench-frames 1)
small=$(best_of 'startup ms' run_editor "$tmp/frames" --bench-frames 1)
decode=$(best_of 'decode ms' "$build/bin/bench_devil_decode" "$sprites")
echo "editor start-up, bundled data: $small ms"
echo "editor start-up, 200 images:   $startup ms"
echo "DevIL decode alone:            $decode ms"
awk -v s="$startup" -v d="$decode" 'BEGIN {
  printf "start-up ratio:                %.2f (goal <= 2)\n", s / d
  printf "result startup_decode %.4f\n", s / d }'
