#!/usr/bin/env bash
# The autosave's pause: the editor with a level of 1,000,000 sprites runs its
# frames, then autosaves the level (copied in slices between frames, written on a
# worker thread) while frames go on. The figure is the longest frame during the
# autosave against the median frame before it (goal <= 3), printed as
# "result autosave_stall VALUE" for bench/run_all.sh; the log also shows the
# longest normal frame, the machine's own noise.
# Usage: bench/autosave_bench.sh [BUILD_DIR] [FRAMES]   (needs tarvelon-editor and
# make_bench_map in BUILD_DIR/bin; runs under xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-300}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LIBGL_ALWAYS_SOFTWARE=1
for tool in tarvelon-editor make_bench_map; do
  [ -x "$build/bin/$tool" ] || { echo "missing $build/bin/$tool (build it first)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/program/bin"
cp -r "$root/data/." "$tmp/program/"
cp "$build/bin/tarvelon-editor" "$tmp/program/bin/"
"$build/bin/make_bench_map" "$tmp/million.map" 1000000 asteroid_small.png
# The recovery folder on the same disk as the user's would be, never the user's own.
XDG_DATA_HOME="$tmp/data-home" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tmp/program/bin/tarvelon-editor" --bench-frames "$frames" --bench-autosave \
  --map "$tmp/million.map" 2>/dev/null
