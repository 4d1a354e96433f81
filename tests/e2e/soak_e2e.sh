#!/usr/bin/env bash
# The soak run, short: the real editor (tarvelon-soak) on the test run's X display, from a
# temporary program folder, with the sample level, for two rounds of the scripted
# designer (scroll, place, pick up, carry, drop, delete, save, load). It must end
# with exit code 0 (every round left the level as large as it began, no error box),
# report both memory windows, and leave the sample level file as it was.
# Usage: soak_e2e.sh SOAK_BINARY DATA_DIR
set -euo pipefail
soak=$1
data=$2
[ -n "${DISPLAY:-}" ] || { echo "SKIP: needs an X display (run under xvfb-run)"; exit 77; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config"  # the recent levels the saves remember
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$tmp/bin"
cp "$soak" "$tmp/bin/tarvelon-soak"
cp -r "$data/." "$tmp/"
cp "$tmp/levels/demo.map" "$tmp/demo-before.map"

# A round is 44 acts of 5 frames (220 frames); 450 frames end two of them, and
# windows of 220 frames put one round end in each.
status=0
"$tmp/bin/tarvelon-soak" --soak 450 --soak-report-at 220 --map "$tmp/levels/demo.map" \
  --soak-scratch "$tmp/scratch.map" >"$tmp/out.txt" 2>"$tmp/err.txt" || status=$?
cat "$tmp/out.txt"
[ "$status" -eq 0 ] || { cat "$tmp/err.txt" >&2; fail "soak exited with $status"; }

expect() { grep -q -- "$1" "$tmp/out.txt" || fail "no line matching '$1'"; }
expect '^level: 24 sprites, 4 generators, 5 guns$'
expect '^rounds: 2,'
expect 'messages shown: 2, error boxes: 0$'
expect '^first (frames 220-[0-9]*, [0-9]* rounds): rss kb: [1-9]'
expect '^end (frames [0-9]*-440, [0-9]* rounds): live allocations: [1-9]'
expect '^rss growth kb: '
cmp -s "$tmp/levels/demo.map" "$tmp/demo-before.map" || fail "the sample level file changed"
[ ! -e "$tmp/scratch.map" ] || fail "the scratch map was left behind"
echo "PASS: soak_e2e"
