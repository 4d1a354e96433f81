#!/usr/bin/env bash
# The autosave's pause: the editor with a level of 1,000,000 sprites runs its
# frames, then SECONDS of scripted edits (bursts of nudges) while the autosave
# keeps its own pace (copied in slices between frames, written on a worker
# thread). The figure is the longest frame in which the autosave worked against
# the longest in which it did not (goal <= 1.5), printed as
# "result autosave_stall VALUE" for bench/run_all.sh.
# Usage: bench/autosave_bench.sh [BUILD_DIR] [FRAMES] [SECONDS]   (needs
# tarvelon-editor and make_bench_map in BUILD_DIR/bin; runs under xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-300}
seconds=${3:-60}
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
  "$tmp/program/bin/tarvelon-editor" --bench-frames "$frames" --bench-autosave "$seconds" \
  --map "$tmp/million.map" 2>/dev/null
