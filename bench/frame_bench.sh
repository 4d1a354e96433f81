#!/usr/bin/env bash
# Editor frame, idle and start-up figures, as ratios from one run:
#   1. the mean frame with a level of 1,000,000 sprites (100 per row, so about 300
#      in the three rows at the camera) against the floor frame, a bare GLX program
#      drawing the same pixels (goal <= 1.15); against a level of only those 300
#      sprites (the level's size alone, goal <= 1.05); in the sprite selection mode
#      against the placement mode (goal <= 1.1); and, for information, against an
#      empty level; then that level in a 1600 x 1000 view zoomed out until it shows
#      16 rows, against the floor frame drawing the same view (goal <= 1.15); and
#      the frame with the whole level in view (View > Fit Level) against the floor
#      frame at actual size (goal <= 2);
#   2. the idle editor with the sample level: frames per second (goal: at most the
#      refresh rate + 2) and the process's CPU share of one core, paced and unpaced;
#      and paced in a maximised window (the same goal);
#   3. start-up with 2,000 catalogue images of 512x512 against DevIL alone decoding
#      the same files (goal <= 2).
# Frame figures are taken in rounds: each round runs every level once, in turn, and
# the figure is the ratio of the two sides' medians over the rounds, so a slow
# spell of a shared machine or a slow run weighs on one round only; the range of
# the rounds' own ratios is printed beside it. Start-up is the
# better of two runs. The ratios are also printed as "result NAME VALUE" lines for
# bench/run_all.sh.
# Usage: bench/frame_bench.sh [BUILD_DIR] [FRAMES] [ROUNDS] [IDLE_SECONDS]
# (needs tarvelon-editor, make_bench_map, floor_frame and bench_devil_decode in
# BUILD_DIR/bin; runs under xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-500}
rounds=${3:-7}
idle_seconds=${4:-10}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LIBGL_ALWAYS_SOFTWARE=1
for tool in tarvelon-editor make_bench_map bench_devil_decode floor_frame; do
  [ -x "$build/bin/$tool" ] || { echo "missing $build/bin/$tool (build it first)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The editor's settings (window place, zoom) are the run's own, not the user's.
export XDG_CONFIG_HOME=$tmp/config

# program_dir DIR: a program folder with the bundled data and the editor.
program_dir() {
  mkdir -p "$1/bin"
  cp -r "$root/data/." "$1/"
  cp "$build/bin/tarvelon-editor" "$1/bin/"
}
# run_editor DIR ARGS...: the editor's own timing lines; run_editor_on SCREEN DIR
# ARGS...: the same on an X screen of that size (WxHxDEPTH).
run_editor_on() {
  local screen=$1 dir=$2; shift 2
  xvfb-run -a -s "-screen 0 $screen" "$dir/bin/tarvelon-editor" "$@" 2>/dev/null
}
run_editor() { run_editor_on 1280x1024x24 "$@"; }
# The large view: 1600 x 1000 pixels on a screen that holds the whole window, zoomed
# out until its height spans 16 rows (a logical pixel spans 2 x 1.8 x tan 22.5° /
# 538 units at actual size), the camera at Y 100 so that all of them hold sprites.
big_screen=2048x1536x24
big_view=1600x1000
big_zoom=$(awk 'BEGIN { print 16 * 538 / (1000 * 2 * 1.8 * sin(atan2(1, 1) / 2) / cos(atan2(1, 1) / 2)) }')
value() { sed -n "s/^$1: \([0-9.]*\).*/\1/p" | tail -1; }
# best_of FIELD COMMAND...: the smallest FIELD of two runs (the machine may be shared).
best_of() {
  local field=$1; shift
  local a b
  a=$("$@" | value "$field")
  b=$("$@" | value "$field")
  awk -v a="$a" -v b="$b" 'BEGIN { print (a < b ? a : b) }'
}

echo "== frames ($frames per run, $rounds rounds)"
program_dir "$tmp/frames"
"$build/bin/make_bench_map" "$tmp/million.map" 1000000 asteroid_small.png
"$build/bin/make_bench_map" "$tmp/camera_rows.map" 300 asteroid_small.png 3
frame_ms() { run_editor "$tmp/frames" --bench-frames "$frames" "$@" | value 'mean frame ms'; }
# The floor program on the editor's own view size and camera, read from its output.
view_of() { sed -n 's/^view: \([0-9]*\) x \([0-9]*\), camera y \([0-9.]*\), camera height \([0-9.]*\)$/\1 \2 \3 \4/p'; }
view=$(run_editor "$tmp/frames" --bench-frames 1 --map "$tmp/million.map" | view_of)
[ -n "$view" ] || { echo "the editor did not report its view" >&2; exit 1; }
big_args=(--bench-view "$big_view" --bench-zoom "$big_zoom" --bench-camera-y 100)
big=$(run_editor_on "$big_screen" "$tmp/frames" --bench-frames 1 --map "$tmp/million.map" "${big_args[@]}" | view_of)
[ -n "$big" ] || { echo "the editor did not report its large view" >&2; exit 1; }
echo "large view: $big (width, height, camera y, camera height)"
# floor_on SCREEN VIEW: the floor frame's mean for that view.
floor_on() {
  xvfb-run -a -s "-screen 0 $1" "$build/bin/floor_frame" "$tmp/frames" "$tmp/million.map" \
    "$frames" $2 2>/dev/null | value 'mean frame ms'
}
floor_ms() { floor_on 1280x1024x24 "$view"; }
big_frame_ms() {
  run_editor_on "$big_screen" "$tmp/frames" --bench-frames "$frames" --map "$tmp/million.map" \
    "${big_args[@]}" | value 'mean frame ms'
}
big_floor_ms() { floor_on "$big_screen" "$big"; }
fit_ms() { frame_ms --map "$tmp/million.map" --bench-fit-level; }
# median: the middle of the numbers on standard input (the mean of the two middle ones).
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-6s %8s %8s %8s %8s %8s %8s %8s %8s %8s   (ms per frame)\n' round empty full rows place select floor large lfloor fit
: >"$tmp/rounds"
for round in $(seq "$rounds"); do
  empty=$(frame_ms)
  full=$(frame_ms --map "$tmp/million.map")
  rows=$(frame_ms --map "$tmp/camera_rows.map")
  place=$(frame_ms --map "$tmp/million.map" --bench-mode sprite-place)
  select=$(frame_ms --map "$tmp/million.map" --bench-mode sprite-select)
  floor=$(floor_ms)
  large=$(big_frame_ms)
  lfloor=$(big_floor_ms)
  fit=$(fit_ms)
  printf '%-6s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n' "$round" "$empty" "$full" "$rows" "$place" "$select" "$floor" "$large" "$lfloor" "$fit"
  echo "$empty $full $rows $place $select $floor $large $lfloor $fit" >>"$tmp/rounds"
done
# ratio N D: the median of column N over the median of column D. One run of a
# program can be 30 % off the next on the same machine, so each side is its own
# median over the rounds; a per-round ratio would carry the noise of both runs.
column_median() { awk -v c="$1" '{ print $c }' "$tmp/rounds" | median; }
ratio() { awk -v n="$(column_median "$1")" -v d="$(column_median "$2")" 'BEGIN { print n / d }'; }
range() { awk -v n="$1" -v d="$2" '{ print $n / $d }' "$tmp/rounds" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "rounds from %.2f to %.2f", lo, hi }'; }
echo "median empty level:            $(column_median 1) ms per frame"
echo "median 1,000,000 sprites:      $(column_median 2) ms per frame"
echo "median floor frame:            $(column_median 6) ms per frame"
echo "median large view, 16 rows:    $(column_median 7) ms per frame (floor $(column_median 8))"
full_floor=$(ratio 2 6) full_rows=$(ratio 2 3) select_place=$(ratio 5 4) large_floor=$(ratio 7 8)
awk -v f="$full_floor" -v r="$full_rows" -v s="$select_place" -v e="$(ratio 2 1)" \
  -v l="$large_floor" -v lr="$(range 7 8)" -v fit="$(ratio 9 6)" -v fitr="$(range 9 6)" \
  -v fr="$(range 2 6)" -v rr="$(range 2 3)" -v sr="$(range 5 4)" 'BEGIN {
  printf "frame ratio, editor/floor:      %.2f (goal <= 1.15; %s)\n", f, fr
  printf "frame ratio, large view/floor:  %.2f (goal <= 1.15; %s)\n", l, lr
  printf "result frame_large_view_floor %.4f\n", l
  printf "frame ratio, whole level/floor: %.2f (goal <= 2; %s)\n", fit, fitr
  printf "result frame_fit_level_floor %.4f\n", fit
  printf "frame ratio, full/camera rows:  %.2f (goal <= 1.05; %s)\n", r, rr
  printf "frame ratio, select/place mode: %.2f (goal <= 1.1; %s)\n", s, sr
  printf "frame ratio, full/empty:        %.2f (for information; the pixels the sprites add)\n", e
  printf "result frame_editor_floor %.4f\n", f
  printf "result frame_full_rows %.4f\n", r
  printf "result frame_select_place %.4f\n", s }'

echo "== resident memory, the 1M level scrolled end to end zoomed out"
# Sixteen times as high as at actual size, where each sprite is still drawn as its
# image; and with the whole level's width of marks (64 times).
for zoom in 16 64; do
  run_editor "$tmp/frames" --bench-frames 1 --bench-scroll --map "$tmp/million.map" \
    --bench-zoom "$zoom" >"$tmp/scroll_$zoom"
  sed -n 's/^resident kib/zoom '"$zoom"': resident kib/p' "$tmp/scroll_$zoom"
done
awk -v a="$(sed -n 's/^result scroll_memory //p' "$tmp/scroll_16")" \
  -v b="$(sed -n 's/^result scroll_memory //p' "$tmp/scroll_64")" \
  'BEGIN { m = a > b ? a : b; printf "resident after scrolling / loaded: %.3f (goal <= 1.2)\nresult scroll_memory_ratio %.4f\n", m, m }'

echo "== idle editor with the sample level ($idle_seconds s each)"
idle_run() { run_editor "$tmp/frames" --bench-idle "$idle_seconds" --map "$tmp/frames/levels/demo.map" "$@"; }
idle_run >"$tmp/paced"
idle_run --unpaced >"$tmp/unpaced"
run_editor_on 1920x1080x24 "$tmp/frames" --bench-idle "$idle_seconds" \
  --map "$tmp/frames/levels/demo.map" --maximized >"$tmp/maximized"
refresh=$(value 'frame period ms' <"$tmp/paced")
awk -v p="$refresh" -v fps="$(value 'idle frames per second' <"$tmp/paced")" \
  -v cpu="$(value 'idle cpu percent' <"$tmp/paced")" \
  -v ufps="$(value 'idle frames per second' <"$tmp/unpaced")" \
  -v ucpu="$(value 'idle cpu percent' <"$tmp/unpaced")" \
  -v mfps="$(value 'idle frames per second' <"$tmp/maximized")" \
  -v mp="$(value 'frame period ms' <"$tmp/maximized")" 'BEGIN {
  hz = 1000 / p
  printf "paced:   %6.1f frames per second, %5.1f %% of one core (refresh %.1f Hz; goal <= %.1f)\n", fps, cpu, hz, hz + 2
  printf "unpaced: %6.1f frames per second, %5.1f %% of one core\n", ufps, ucpu
  printf "maximised window: %6.1f frames per second (refresh %.1f Hz; goal <= %.1f)\n", mfps, 1000 / mp, 1000 / mp + 2
  printf "result idle_maximized_fps_over_refresh %.4f\n", mfps - 1000 / mp
  printf "result idle_fps_over_refresh %.4f\n", fps - hz
  printf "result idle_cpu_paced %.4f\n", cpu
  printf "result idle_cpu_unpaced %.4f\n", ucpu }'

echo "== the editor at rest ($idle_seconds s each)"
run_editor "$tmp/frames" --bench-idle "$idle_seconds" >"$tmp/rest_empty"
run_editor "$tmp/frames" --bench-idle "$idle_seconds" --bench-pointer >"$tmp/rest_pointer"
run_editor "$tmp/frames" --bench-idle "$idle_seconds" --map "$tmp/million.map" --bench-still \
  >"$tmp/rest_million"
idle_run --bench-inactive >"$tmp/rest_inactive"
awk -v e="$(value 'idle cpu percent' <"$tmp/rest_empty")" \
  -v m="$(value 'idle cpu percent' <"$tmp/rest_million")" \
  -v i="$(value 'idle cpu percent' <"$tmp/rest_inactive")" \
  -v ifps="$(value 'idle frames per second' <"$tmp/rest_inactive")" \
  -v lat="$(sed -n 's/^pointer moves: .*median ms to the next frame: \([0-9.]*\)$/\1/p' <"$tmp/rest_pointer")" \
  -v lp="$(value 'frame period ms' <"$tmp/rest_pointer")" 'BEGIN {
  printf "empty level, view still:       %5.1f %% of one core (goal <= 2)\n", e
  printf "1M level, Animate off:         %5.1f %% of one core (goal <= 2)\n", m
  printf "sample level, window inactive: %5.1f %% of one core, %.1f frames/s (goal <= 15)\n", i, ifps
  printf "result rest_cpu_empty %.4f\nresult rest_cpu_million_still %.4f\n", e, m
  printf "pointer move to the next frame, at rest: %.1f ms, %.2f refresh intervals (goal <= 1.5)\n", lat, lat / lp
  printf "result rest_cpu_inactive %.4f\n", i
  printf "result pointer_latency_over_refresh %.4f\n", lat / lp }'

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
