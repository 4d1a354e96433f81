#!/usr/bin/env bash
# Levels under git with the settings tools/map/README.md gives: git diff and
# git log -p through the textconv show one line per changed object, and a
# branch merge through the merge driver combines edits to different objects,
# or stops on a conflict with the level left as ours.
#   git_levels_e2e.sh PATH/TO/tarvelon-map
set -euo pipefail
tool_dir=$(cd "$(dirname "$1")" && pwd)
export PATH="$tool_dir:$PATH"
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
cd "$repo"

fail() { echo "FAIL: $*" >&2; exit 1; }

git init -q -b main .
git config user.name "Level Designer"
git config user.email designer@example.invalid
# The README's lines.
printf '*.map diff=tarvelon-map merge=tarvelon-map\n' >.gitattributes
git config diff.tarvelon-map.textconv "tarvelon-map dump --lines"
git config merge.tarvelon-map.name "Tarvelon level merge"
git config merge.tarvelon-map.driver "tarvelon-map merge %O %A %B -o %A"

# A level as a script writes it: Row and Slot left out.
level() {  # level SPRITE2_Y FREQUENCY > level.json
  cat <<JSON
{"sprites": [
 {"X": 0.1, "Y": 1.5, "Z": 0, "TargetX": 0, "TargetY": 0, "TargetZ": 0, "Speed": 0,
  "Angle": 0, "Spin": 0, "Aspect": 1, "Width": 1, "Height": 1, "FileName": "a.png"},
 {"X": 0.2, "Y": $1, "Z": 0, "TargetX": 0, "TargetY": 0, "TargetZ": 0, "Speed": 0,
  "Angle": 0, "Spin": 0, "Aspect": 1, "Width": 1, "Height": 1, "FileName": "b.png"}],
 "generators": [{"X": 0, "Y": 3.5, "Z": 0, "RandomX": false, "Kind": 0, "Variant": 0,
  "Frequency": $2, "Quantity": 5}],
 "guns": []}
JSON
}
put() { level "$1" "$2" >level.json && tarvelon-map pack level.json level.map; }

put 2.5 3
git add .gitattributes level.map
git commit -qm "base level"

# git diff: one removed and one added line, the moved sprite's.
put 5.5 3
changed=$(git diff level.map | grep -E '^[-+]\{' || true)
[ "$(printf '%s\n' "$changed" | wc -l)" -eq 2 ] || fail "git diff shows: $changed"
printf '%s\n' "$changed" | grep -q '^-{"X": 0.2, "Y": 2.5' || fail "no old line: $changed"
printf '%s\n' "$changed" | grep -q '^+{"X": 0.2, "Y": 5.5' || fail "no new line: $changed"
git commit -qam "sprite 2 moved"
git log -p -1 level.map | grep -q '^+{"X": 0.2, "Y": 5.5' || fail "git log -p shows no record line"

# A clean merge: generator edited on one branch, sprite moved on the other.
git checkout -q -b frequency HEAD~1
put 2.5 9
git commit -qam "generator 1 faster"
git checkout -q -b conflicting HEAD~1
put 6.5 3
git commit -qam "sprite 2 moved elsewhere"
git checkout -q main
git merge -q --no-edit frequency || fail "the clean merge stopped"
put 5.5 9
cp level.map expected.map
git checkout -q level.map
tarvelon-map diff expected.map level.map >/dev/null || fail "merged level: $(tarvelon-map diff expected.map level.map)"
rm expected.map level.json

# A conflict: sprite 2 moved two ways. git stops and keeps ours.
before=$(git rev-parse HEAD:level.map)
if git merge --no-edit conflicting >merge.out 2>&1; then fail "the conflicting merge went through"; fi
grep -q 'conflict: sprite 2: Y: ours 5.5, theirs 6.5 (base 2.5)' merge.out || fail "$(cat merge.out)"
git status --porcelain | grep -q '^UU level.map' || fail "$(git status --porcelain)"
[ "$(git hash-object level.map)" = "$before" ] || fail "the level in conflict is not ours"
echo "git levels: ok"
