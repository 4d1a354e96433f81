#!/usr/bin/env bash
# Fuzzes the map reader with libFuzzer: scripts/fuzz.sh [SECONDS] (default 60).
# Crashes land in build-fuzz/crashes/; turn each into a row of the damaged-file tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
bash scripts/install-deps.sh
out=build-fuzz
mkdir -p "$out/corpus" "$out/crashes"
python3 fuzz/make_seeds.py "$out/seeds"
clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
  fuzz/map_fuzzer.cpp src/mapfile/*.cpp src/level/*.cpp src/render/vector_math.cpp \
  src/platform/cp1251.cpp -o "$out/map_fuzzer"
"$out/map_fuzzer" "$out/corpus" "$out/seeds" -max_total_time="$seconds" -max_len=4096 \
  -rss_limit_mb=1024 -artifact_prefix="$out/crashes/" -print_final_stats=1
