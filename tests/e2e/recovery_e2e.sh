#!/usr/bin/env bash
# Work is never lost, on the real editor under the test run's X display:
#   1. place sprites in a saved level, pause 3 s, kill -9 the editor;
#      start it again, choose "Восстановить": the level equals the autosaved one,
#      and Save (no dialog: the level knows its file) puts it where it belongs,
#      keeping the previous file as level.map.bak;
#   2. the level file changed by tarvelon-map pack while the level is unchanged:
#      the editor reloads it; with unsaved changes it asks, and after "keep" the
#      next save asks before writing over the newer file;
#   3. autosave into a full file system (a tiny tmpfs, when mount works here):
#      the previous recovery file stays whole and the editor runs on; once there
#      is room again the next try writes every sprite, and kill -9 loses none.
# The user's data folder is the temporary one program_folder.sh gives (XDG_DATA_HOME).
# Usage: recovery_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
source "$(dirname "$0")/question_box.sh"

recovery=$XDG_DATA_HOME/tarvelon-editor/recovery
autosave_wait=45  # an autosave comes 2 s after the last edit, at most 30 s after any
mkdir -p "$tmp/work" "$XDG_DATA_HOME"

count() { jq "$2 | length" <<<"$1"; }
recovery_maps() { find "$recovery" -maxdepth 1 -name '*.map' 2>/dev/null; }

# ---- 1. autosave, kill -9, restore ----
start_editor "$tmp/work"
place_sprites 150 300
menu_item 2
type_file_name "$tmp/work/level"
wait_for 10 test -s "$tmp/work/level.map" || fail "the first save wrote nothing"
saved=$(cat "$tmp/work/level.map" | od -An -tx1)
place_sprites 450 200 350
sleep 3  # a 3-second pause after the last edit: a crash now must lose nothing
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
copy=$(recovery_maps)
[ -n "$copy" ] || fail "nothing autosaved 3 s after the last edit"
autosaved=$(dump "$copy")
[ "$(count "$autosaved" .sprites)" -eq 5 ] || fail "the autosave holds $(count "$autosaved" .sprites) sprites"
grep -q "\"level\": \"$tmp/work/level.map\"" "${copy%.map}.json" || fail "the sidecar: $(cat "${copy%.map}.json")"
[ -z "$(ls "$tmp/work" | grep -v '^level.map$')" ] || fail "files beside the level: $(ls "$tmp/work")"
echo "5 sprites autosaved within 3 s of the last edit, editor killed"

start_editor "$tmp/work"
wait_for 20 box || fail "no offer to restore"
answer_box Return                       # "Восстановить", the default
box >/dev/null && fail "the offer stays open"
file_menu 2                             # File > Save: to the level's own file, no dialog
wait_for 10 test -s "$tmp/work/level.map.bak" || fail "the save after restoring wrote nothing"
box >/dev/null && fail "a question after Ctrl+S: the file had not changed"
restored=$(dump "$tmp/work/level.map")
[ "$restored" = "$autosaved" ] || fail "the restored level differs: $(diff <(echo "$autosaved") <(echo "$restored"))"
[ "$(od -An -tx1 "$tmp/work/level.map.bak")" = "$saved" ] || fail "level.map.bak is not the previous file"
[ -z "$(recovery_maps)" ] || fail "the recovery file stays after the save"
echo "restored: the saved level equals the autosave; level.map.bak holds the previous file"

# ---- 2. the file changed by another program ----
jq '.sprites[0].X = 0.25' <<<"$restored" >"$tmp/v2.json"
"$maptool" pack "$tmp/v2.json" "$tmp/work/level.map"
sleep 2
box >/dev/null && fail "asked about an unchanged level"
menu_item 3                             # File > Save As…
type_file_name "$tmp/work/reloaded"
wait_for 10 test -s "$tmp/work/reloaded.map" || fail "saving the reloaded level wrote nothing"
[ "$(dump "$tmp/work/reloaded.map")" = "$(dump "$tmp/work/level.map")" ] ||
  fail "the unchanged level was not reloaded"
echo "changed outside, level unchanged: reloaded"

# Its own file is reloaded.map now; load level.map again, change it, change the file.
menu_item 1
type_file_name "$tmp/work/level.map"
place_sprites 250
jq '.sprites[1].X = 0.5' <<<"$(dump "$tmp/work/level.map")" >"$tmp/v3.json"
"$maptool" pack "$tmp/v3.json" "$tmp/work/level.map"
v3=$(dump "$tmp/work/level.map")
wait_for 10 box || fail "no question about the file changed under unsaved changes"
answer_box Escape                       # keep my changes
file_menu 2                             # File > Save, to the level's own file
wait_for 10 box || fail "the save did not ask before writing over the newer file"
answer_box Escape                       # do not write over it
[ "$(dump "$tmp/work/level.map")" = "$v3" ] || fail "the newer file was written over"
echo "changed outside with unsaved changes: asked, kept, and the save asked too"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
rm -rf "$recovery"

# ---- 3. a full disk ----
mkdir -p "$recovery"
if ! mount -t tmpfs -o size=64k tmpfs "$recovery" 2>"$tmp/mount.err"; then
  echo "SKIP (full disk): cannot mount a tmpfs here: $(cat "$tmp/mount.err")"
  echo "PASS"
  exit 0
fi
trap 'umount "$recovery" 2>/dev/null || true; cleanup' EXIT
start_editor "$tmp/work"
place_sprites 150
wait_for $autosave_wait bash -c "ls '$recovery'/*.map" || fail "no autosave within ${autosave_wait} s"
sleep 1
copy=$(recovery_maps)
first=$(od -An -tx1 "$copy")
dd if=/dev/zero of="$recovery/filler" bs=1k count=1024 2>/dev/null || true  # until full
place_sprites 300 450
wait_for $autosave_wait box || fail "no message when the autosave failed"
running || fail "the editor ended"
[ "$(od -An -tx1 "$copy")" = "$first" ] || fail "the previous recovery file changed"
answer_box Return
running || fail "the editor ended after the message"
place_sprites 200
sleep 1
box >/dev/null && fail "a second message"
echo "full disk: one message, the previous recovery file intact, the editor running"
# Space again: autosave tries on by itself, and a kill after its copy loses nothing.
rm -f "$recovery/filler"
wait_for $autosave_wait bash -c "[ \"\$('$maptool' dump '$copy' | jq '.sprites | length')\" = 4 ]" ||
  fail "no complete copy once the disk had room again"
box >/dev/null && fail "a message after the copy worked again"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
[ "$(count "$(dump "$copy")" .sprites)" -eq 4 ] || fail "the copy after kill -9 misses sprites"
echo "room again: the next try wrote all 4 sprites; kill -9 after it loses nothing"
echo "PASS"
