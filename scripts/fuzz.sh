#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/) and runs each in turn, one at a time:
#   scripts/fuzz.sh [SECONDS]     (default 60 seconds for each target)
# Each target keeps its corpus in build-fuzz/<target>/corpus for the next run and
# writes what crashed in build-fuzz/<target>/crashes/: mend the fault and keep the
# input as a case of the tests. Exits non-zero when any target found one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
bash scripts/install-deps.sh
out=build-fuzz
targets=(map_fuzzer level_json_fuzzer recovery_fuzzer cp1251_fuzzer)
# Longest input of each: several records, a sidecar and a lock, names.
declare -A max_len=([map_fuzzer]=4096 [level_json_fuzzer]=8192 [recovery_fuzzer]=4096
  [cp1251_fuzzer]=1024)

# GNU ar and ld, as in the other builds: CMake would take LLVM's where they happen to be
# installed, which the install list does not bring.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_AR=/usr/bin/ar -DCMAKE_RANLIB=/usr/bin/ranlib -DCMAKE_LINKER=/usr/bin/ld \
  -DTARVELON_CORE_ONLY=ON -DTARVELON_TESTS=OFF -DTARVELON_BENCH=OFF -DTARVELON_FUZZ=ON >/dev/null
cmake --build "$out/cmake" -j "$(nproc)" --target "${targets[@]}" tarvelon-map
python3 fuzz/make_seeds.py "$out" "$out/cmake/bin/tarvelon-map"

failed=()
for target in "${targets[@]}"; do
  dir=$out/$target
  mkdir -p "$dir/corpus" "$dir/crashes"
  options=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10
    -rss_limit_mb=2048 -artifact_prefix="$dir/crashes/" -print_final_stats=1)
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  echo "== $target, $seconds s"
  if ! nice -n 19 "$out/cmake/bin/$target" "${options[@]}" "$dir/corpus" "$dir/seeds" \
      2>&1 | tee "$dir/last-run.log" | grep -E '^(stat::|==|SUMMARY|Done)'; then
    failed+=("$target")
  fi
done
for target in "${targets[@]}"; do
  find "$out/$target/corpus" -type f -printf '%s\n' |
    awk -v t="$target" '{ n++; b += $1 } END { printf "%s: corpus %d files, %d bytes\n", t, n, b }'
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "faults found by: ${failed[*]} (see $out/<target>/crashes/)" >&2
  exit 1
fi
