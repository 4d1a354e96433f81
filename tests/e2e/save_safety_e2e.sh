#!/usr/bin/env bash
# What a save may replace, and who has a level open, on the real editor:
#   1. Save As onto another existing level asks first; "no" (Escape) leaves both
#      files byte for byte as they were; Save onto the level's own file asks nothing;
#   2. a read-only level (chmod 444): Save says so and replaces nothing;
#   3. the same level opened in a second editor: it asks first, and Escape keeps
#      its own (empty) level; once the first editor is killed, its note counts
#      for nothing and the level opens without a question;
#   4. a recovery folder of 10,000 files that are not entries, with one entry of
#      a killed editor among them and the open-file limit at 256: the editor
#      starts and offers that entry.
# Usage: save_safety_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
source "$(dirname "$0")/question_box.sh"

recovery=$XDG_DATA_HOME/tarvelon-editor/recovery
mkdir -p "$tmp/work"
bytes() { od -An -tx1 "$1"; }
sprites() { dump "$1" | jq '.sprites | length'; }
stop() {  # stop PID: kill -9 one of the editors this script started
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# ---- 1. Save As onto another level ----
start_editor "$tmp/work"
place_sprites 150
menu_item 3
type_file_name "$tmp/work/other"
wait_for 10 test -s "$tmp/work/other.map" || fail "saving other.map wrote nothing"
place_sprites 300
menu_item 3
type_file_name "$tmp/work/own"
wait_for 10 test -s "$tmp/work/own.map" || fail "saving own.map wrote nothing"
other=$(bytes "$tmp/work/other.map")
own=$(bytes "$tmp/work/own.map")
place_sprites 450
menu_item 3
type_file_name "$tmp/work/other.map"
wait_for 10 box || fail "Save As onto other.map asked nothing"
answer_box Escape                        # "Нет", the default
box >/dev/null && fail "the question stays open"
[ "$(bytes "$tmp/work/other.map")" = "$other" ] || fail "other.map changed after no"
[ "$(bytes "$tmp/work/own.map")" = "$own" ] || fail "own.map changed after no"
[ ! -e "$tmp/work/other.map.bak" ] || fail "other.map.bak was made"
focus_window
file_menu 2                              # Save, onto the level's own file
wait_for 10 bash -c "[ \"\$('$maptool' dump '$tmp/work/own.map' | jq '.sprites | length')\" = 3 ]" ||
  fail "Save did not write own.map"
box >/dev/null && fail "Save onto the level's own file asked"
echo "Save As onto another level asked, no kept both files; Save onto its own asked nothing"

# ---- 2. a read-only level ----
chmod 444 "$tmp/work/own.map"
own=$(bytes "$tmp/work/own.map")
place_sprites 200
focus_window
file_menu 2
wait_for 10 box || fail "no message when saving the read-only level"
answer_box Return
[ "$(bytes "$tmp/work/own.map")" = "$own" ] || fail "the read-only level was replaced"
[ "$(stat -c %a "$tmp/work/own.map")" = 444 ] || fail "the read-only level's mode changed"
running || fail "the editor ended"
echo "read-only level: refused, the file as it was"
chmod 644 "$tmp/work/own.map"
stop "$pid"
pid=
rm -rf "$recovery"  # the unsaved work of the killed editor would be offered

# ---- 3. one level, two editors ----
start_editor "$tmp/work" own.map
first=$pid
sleep 2
box >/dev/null && fail "the first editor asked about its own level"
start_editor "$tmp/work" own.map
second=$pid
wait_for 20 box || fail "the second editor did not ask about the level open elsewhere"
answer_box Escape                        # "Отмена": not opened here
box >/dev/null && fail "the question stays open"
# The second window lies over the first: its Save As writes its own level.
focus_window
menu_item 3
type_file_name "$tmp/work/second"
wait_for 10 test -s "$tmp/work/second.map" || fail "the second editor's Save As wrote nothing"
[ "$(sprites "$tmp/work/second.map")" = 0 ] || fail "the second editor opened the level after all"
stop "$second"
stop "$first"
pid=
start_editor "$tmp/work" own.map
sleep 3
box >/dev/null && fail "asked about a level whose editor was killed"
[ -z "$(ls -A "$tmp/work" | grep '^\.')" ] || fail "hidden files beside the levels: $(ls -A "$tmp/work")"
echo "a second editor asked and kept its own level; a killed editor's note counted for nothing"
stop "$pid"
pid=

# ---- 4. a crowded recovery folder under an open-file limit of 256 ----
rm -rf "$recovery"
mkdir -p "$recovery"
(
  cd "$recovery"
  for i in $(seq 1 2500); do
    : >"junk-$i.map"
    : >"$i.map"
    : >"notes-$i.txt"
    : >"$i-x.lock"
  done
)
cp "$tmp/work/other.map" "$recovery/4000000-1.map"
[ "$(ls "$recovery" | wc -l)" = 10001 ] || fail "the folder holds $(ls "$recovery" | wc -l) files"
ulimit -Sn 256
start_editor "$tmp/work"
wait_for 20 box || fail "the killed editor's entry was not offered"
answer_box Escape                        # decide at the next start
running || fail "the editor ended"
[ "$(ls "$recovery" | wc -l)" -ge 10001 ] || fail "files of the recovery folder went"
echo "10,000 junk files, open-file limit 256: started and offered the one entry"
stop "$pid"
pid=
echo "PASS"
