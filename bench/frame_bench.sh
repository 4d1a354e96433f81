#!/usr/bin/env bash
# Editor frame time and start-up time, as ratios from one run:
#   1. the mean frame with a level of 1,000,000 sprites (100 per row, so about 300
#      in the three rows at the camera) against the mean frame of an empty level
#      (goal <= 1.5), and against a level of only those 300 sprites (the same
#      rows at the camera, nothing else): a frame must cost what the camera's
#      rows cost, not what the level holds;
#   2. start-up with 2,000 catalogue images of 512x512 against DevIL alone decoding
#      the same files (goal <= 2).
# Frame figures are taken in rounds: each round runs every level once, in turn, and
# the figure is the median of the rounds' ratios, so a slow spell of a shared
# machine weighs on both sides of a ratio or on one round only. Start-up is the
# better of two runs. The ratios are also printed as "result NAME VALUE" lines for
# bench/run_all.sh.
# Usage: bench/frame_bench.sh [BUILD_DIR] [FRAMES] [ROUNDS]   (needs tarvelon-editor,
# make_bench_map and bench_devil_decode in BUILD_DIR/bin; runs under xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-500}
rounds=${3:-5}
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

echo "== frames ($frames per level, $rounds rounds)"
program_dir "$tmp/frames"
"$build/bin/make_bench_map" "$tmp/million.map" 1000000 asteroid_small.png
"$build/bin/make_bench_map" "$tmp/camera_rows.map" 300 asteroid_small.png 3
# For information: the same 300 at 0.06, the size the sample level gives this image
# (0.12 is its largest asteroid's): the frame's cost grows with the pixels blended.
"$build/bin/make_bench_map" "$tmp/camera_rows_small.map" 300 asteroid_small.png 3 0.06
frame_ms() { run_editor "$tmp/frames" --bench-frames "$frames" "$@" | value 'mean frame ms'; }
# median: the middle of the numbers on standard input (the mean of the two middle ones).
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-6s %8s %8s %8s %8s   (ms per frame)\n' round empty full rows half
: >"$tmp/rounds"
for round in $(seq "$rounds"); do
  empty=$(frame_ms)
  full=$(frame_ms --map "$tmp/million.map")
  rows=$(frame_ms --map "$tmp/camera_rows.map")
  half=$(frame_ms --map "$tmp/camera_rows_small.map")
  printf '%-6s %8s %8s %8s %8s\n' "$round" "$empty" "$full" "$rows" "$half"
  echo "$empty $full $rows $half" >>"$tmp/rounds"
done
ratio() { awk -v n="$1" -v d="$2" '{ print $n / $d }' "$tmp/rounds" | median; }
echo "median empty level:            $(awk '{ print $1 }' "$tmp/rounds" | median) ms per frame"
echo "median 1,000,000 sprites:      $(awk '{ print $2 }' "$tmp/rounds" | median) ms per frame"
full_empty=$(ratio 2 1)
awk -v f="$full_empty" -v r="$(ratio 2 3)" -v h="$(ratio 4 1)" -v lo="$(awk '{ print $2 / $1 }' "$tmp/rounds" | sort -n | head -1)" \
  -v hi="$(awk '{ print $2 / $1 }' "$tmp/rounds" | sort -n | tail -1)" 'BEGIN {
  printf "frame ratio, full/empty:       %.2f (goal <= 1.5; rounds from %.2f to %.2f)\n", f, lo, hi
  printf "frame ratio, full/camera rows: %.2f (the level size alone)\n", r
  printf "frame ratio, half-size rows/empty: %.2f (for information)\n", h
  printf "result frame_full_empty %.4f\n", f }'

copies=500
echo "== start-up with $((4 * copies)) images of 512x512"
program_dir "$tmp/startup"
sprites="$tmp/startup/qirel_resurs/sprites"
rm -f "$sprites"/*
# Four different pictures (JPEG, and PNG with alpha), $copies links to each (the
# loader reads every name as its own file; links keep the temporary folder small).
for seed in 1 2; do
  convert -size 512x512 -seed $seed plasma:fractal -quality 85 "$tmp/p$seed.jpg"
  convert -size 512x512 -seed $seed plasma:fractal \
    \( -size 512x512 radial-gradient:white-black \) -alpha off -compose copy_opacity -composite \
    "$tmp/p$seed.png"
done
for i in $(seq -w 1 "$copies"); do
  for seed in 1 2; do
    ln "$tmp/p$seed.jpg" "$sprites/big_${seed}_$i.jpg"
    ln "$tmp/p$seed.png" "$sprites/big_${seed}_$i.png"
  done
done
startup=$(best_of 'startup ms' run_editor "$tmp/startup" --bench-frames 1)
small=$(best_of 'startup ms' run_editor "$tmp/frames" --bench-frames 1)
decode=$(best_of 'decode ms' "$build/bin/bench_devil_decode" "$sprites")
echo "editor start-up, bundled data: $small ms"
echo "editor start-up, $((4 * copies)) images:  $startup ms"
echo "DevIL decode alone:            $decode ms"
awk -v s="$startup" -v d="$decode" 'BEGIN {
  printf "start-up ratio:                %.2f (goal <= 2)\n", s / d
  printf "result startup_decode %.4f\n", s / d }'
