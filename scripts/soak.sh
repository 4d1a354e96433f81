#!/usr/bin/env bash
# Soak run of the editor: builds it in its own folder, then runs it under Xvfb
# (Mesa's software OpenGL, SDL's dummy audio) with the sample level while a
# scripted designer scrolls forward and back, places, picks up, drops and deletes
# sprites, generators and guns, and saves and reloads the level (tarvelon-soak, see
# tests/soak/soak.h). Three runs:
#   1. plain, FRAMES frames: heap bytes in use after the first REPORT_AT frames,
#      and resident memory at half the run, against the end; passes when the end
#      is within TOLERANCE_PCT of that sample (caches fill first, so start-up is
#      no baseline; resident memory settles later than the heap);
#   2. under heaptrack, HEAPTRACK_FRAMES frames and REPORT_AT frames: the bytes
#      still allocated at exit must not grow with the number of frames;
#   3. under valgrind memcheck, VALGRIND_FRAMES frames (Mesa's software renderer
#      under valgrind takes about a second a frame, so far fewer frames; 300 cover
#      one whole round of the designer's acts): no invalid
#      read or write, no jump on an uninitialised value, no bad free, in any
#      code; scripts/soak.supp hides only the known noise of Mesa, Qt, X11 and
#      fontconfig.
# Usage: scripts/soak.sh [FRAMES]      (default 20000)
# Environment: SOAK_BUILD (build folder, default build-soak), REPORT_AT (1000),
#   TOLERANCE_PCT (2), HEAPTRACK_FRAMES (= FRAMES), VALGRIND_FRAMES (300),
#   SOAK_SKIP="plain heaptrack valgrind" (any of them) to leave runs out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-${FRAMES:-20000}}
build=${SOAK_BUILD:-$root/build-soak}
report_at=${REPORT_AT:-1000}
tolerance=${TOLERANCE_PCT:-2}
heaptrack_frames=${HEAPTRACK_FRAMES:-$frames}
valgrind_frames=${VALGRIND_FRAMES:-300}
skip=${SOAK_SKIP:-}
[ "$report_at" -lt "$frames" ] || { echo "FRAMES ($frames) must exceed REPORT_AT ($report_at)" >&2; exit 2; }

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVELON_TESTS=ON -DTARVELON_BENCH=OFF >/dev/null
cmake --build "$build" -j 2 --target tarvelon-soak

# The soak run is a test program of its own (tests/soak) beside tarvelon-editor.
editor=$build/bin/tarvelon-soak
map=$build/levels/demo.map
logs=$build/soak
mkdir -p "$logs"
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1

# in_display COMMAND...: the command on a fresh Xvfb screen.
in_display() { xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"; }
# value LOG KEY WHEN: the number after "KEY: " on the WHEN line ("first" or "end").
value() { sed -n "s/^$3 ([^)]*): $2: \([0-9]*\).*/\1/p" "$1" | head -1; }
# within A B PCT: true when B exceeds A by at most PCT percent of A.
within() { awk -v a="$1" -v b="$2" -v p="$3" 'BEGIN { exit !(b - a <= a * p / 100) }'; }
percent() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.2f", (b - a) * 100 / a }'; }

verdict=()
failed=0
record() {  # record PASS|FAIL TEXT
  verdict+=("$1: $2")
  [ "$1" = PASS ] || failed=1
}

# --- 1. plain run ---
if [[ " $skip " == *" plain "* ]]; then
  echo "== 1. plain run: skipped"
else
echo "== 1. plain run: $frames frames, memory over the rounds ending in the $report_at frames after frame $report_at and in the last $report_at frames"
plain=$logs/plain.log
status=0
in_display "$editor" --soak "$frames" --soak-report-at "$report_at" --map "$map" \
  >"$plain" 2>"$logs/plain.err" || status=$?
cat "$plain"
if [ "$status" -ne 0 ]; then
  cat "$logs/plain.err" >&2
  record FAIL "plain run exited with $status (level size changed or an error box)"
fi
# Resident memory is judged over the second half: the allocator's and the software
# renderer's pools settle at a high-water mark some thousands of frames in (the
# heap in use stays flat meanwhile), while a leak keeps growing to the end.
rss1=$(awk -v half=$((frames / 2)) '/^frame [0-9]+: rss kb/ { n = $2 + 0; if (n >= half) { print $5 + 0; exit } }' "$plain")
rss2=$(value "$plain" "rss kb" end)
heap1=$(value "$plain" "live allocations" first); heap2=$(value "$plain" "live allocations" end)
if [ -z "$rss1" ] || [ -z "$rss2" ] || [ -z "$heap1" ] || [ -z "$heap2" ]; then
  record FAIL "plain run printed no memory samples"
else
  for pair in "resident memory, second half:$rss1:$rss2:kB" "heap in use:$heap1:$heap2:bytes"; do
    IFS=: read -r what a b unit <<<"$pair"
    text="$what $a -> $b $unit ($(percent "$a" "$b") %, tolerance $tolerance %)"
    if within "$a" "$b" "$tolerance"; then record PASS "$text"; else record FAIL "$text"; fi
  done
fi
fi

# --- 2. heaptrack: bytes left allocated at exit, short run against long run ---
leaked() {  # leaked HEAPTRACK_FILE: bytes the profile counts as leaked
  heaptrack_print "$1" 2>/dev/null | sed -n 's/^total memory leaked: \(.*\)/\1/p' | head -1
}
leaked_bytes() {  # the same, in bytes ("1.23M" -> 1230000, as heaptrack prints powers of 1000)
  awk -v v="$1" 'BEGIN {
    n = v + 0; u = substr(v, length(v), 1)
    if (u == "K") n *= 1000; else if (u == "M") n *= 1000000; else if (u == "G") n *= 1000000000
    printf "%d", n }'
}
if [[ " $skip " == *" heaptrack "* ]]; then
  echo "== 2. heaptrack: skipped"
else
  echo "== 2. heaptrack: $report_at frames and $heaptrack_frames frames"
  declare -A leak
  for n in "$report_at" "$heaptrack_frames"; do
    out=$logs/heaptrack-$n
    rm -f "$out".*
    status=0
    # The soak samples memory after frame 1 here: only its end of run matters.
    in_display heaptrack -o "$out" "$editor" --soak "$n" --soak-report-at 1 --map "$map" \
      >"$logs/heaptrack-$n.log" 2>&1 || status=$?
    file=
    for f in "$out".zst "$out".gz; do [ -e "$f" ] && { file=$f; break; }; done
    if [ "$status" -ne 0 ] || [ -z "$file" ]; then
      tail -20 "$logs/heaptrack-$n.log" >&2
      record FAIL "heaptrack run of $n frames exited with $status"
      continue
    fi
    leak[$n]=$(leaked "$file")
    heaptrack_print "$file" >"$logs/heaptrack-$n.txt" 2>/dev/null || true
    echo "$n frames: leaked at exit ${leak[$n]}, $(grep -m1 '^peak heap memory consumption' "$logs/heaptrack-$n.txt" || true)"
  done
  if [ -n "${leak[$report_at]:-}" ] && [ -n "${leak[$heaptrack_frames]:-}" ]; then
    a=$(leaked_bytes "${leak[$report_at]}"); b=$(leaked_bytes "${leak[$heaptrack_frames]}")
    text="left allocated at exit: $report_at frames ${leak[$report_at]}, $heaptrack_frames frames ${leak[$heaptrack_frames]} (tolerance $tolerance %)"
    if within "$a" "$b" "$tolerance"; then record PASS "$text"; else record FAIL "$text"; fi
  fi
fi

# --- 3. valgrind memcheck: invalid accesses ---
if [[ " $skip " == *" valgrind "* ]]; then
  echo "== 3. valgrind memcheck: skipped"
else
  echo "== 3. valgrind memcheck: $valgrind_frames frames only (software OpenGL under valgrind is slow)"
  vlog=$logs/memcheck.log
  status=0
  # llvmpipe without its renderer threads (valgrind runs one thread at a time anyway):
  # about a second a frame, where softpipe takes ten.
  LP_NUM_THREADS=0 in_display valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=no --track-origins=no --num-callers=30 --child-silent-after-fork=yes \
    --suppressions="$root/scripts/soak.supp" --gen-suppressions=all \
    --log-file="$vlog" \
    "$editor" --soak "$valgrind_frames" --soak-report-at 1 --map "$map" \
    >"$logs/memcheck.out" 2>&1 || status=$?
  grep -E '^==[0-9]+== ERROR SUMMARY' "$vlog" | tail -1 || true
  if [ "$status" -eq 0 ]; then
    record PASS "memcheck over $valgrind_frames frames: no invalid access ($(grep -oE 'ERROR SUMMARY: [0-9]+ errors' "$vlog" | tail -1))"
  elif [ "$status" -eq 99 ]; then
    grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Mismatched|Syscall|Source)' "$vlog" | sort | uniq -c | head -20
    record FAIL "memcheck over $valgrind_frames frames found errors: see $vlog"
  else
    tail -20 "$logs/memcheck.out" >&2
    record FAIL "memcheck run exited with $status"
  fi
fi

echo "== verdict"
printf '%s\n' "${verdict[@]}"
if [ "$failed" -eq 0 ]; then echo "soak: PASS"; else echo "soak: FAIL"; fi
exit "$failed"
