#!/usr/bin/env bash
# The streaming thread's share of one core while the bundled music plays:
#   bench/music_cpu.sh [BUILD_DIR] [SECONDS]   (defaults: build, 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
cmake --build "$build" --target bench_music_cpu >/dev/null
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$build/bin/bench_music_cpu" "$root/data/qirel_resurs/sound/bm.ogg" "$seconds"
