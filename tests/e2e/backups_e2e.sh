#!/usr/bin/env bash
# The versions saves keep, on the real editor: a level saved three times (one,
# two and three sprites) keeps three backups in the data folder; File > Backups
# opens the second as a new level without a file, so Save asks for a name; the
# level saved there holds the two sprites of that version, and the level's own
# file is untouched.
# Usage: backups_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
source "$(dirname "$0")/question_box.sh"

backups=$XDG_DATA_HOME/tarvelon-editor/backups
mkdir -p "$tmp/work"
sprites() { dump "$1" | jq '.sprites | length'; }
kept() { find "$backups" -name '*.map' -not -name '.*' | wc -l; }

start_editor "$tmp/work"
place_sprites 150
menu_item 3
type_file_name "$tmp/work/level"
wait_for 10 test -s "$tmp/work/level.map" || fail "saving level.map wrote nothing"
for n in 2 3; do
  place_sprites $((100 + 100 * n))
  focus_window
  file_menu 2                            # Save, onto the level's own file
  wait_for 10 bash -c "[ \"\$('$maptool' dump '$tmp/work/level.map' | jq '.sprites | length')\" = $n ]" ||
    fail "save $n did not write level.map"
done
wait_for 10 bash -c "[ \$(find '$backups' -name '*.map' -not -name '.*' | wc -l) = 3 ]" ||
  fail "$(kept) backups kept after three saves"
own=$(od -An -tx1 "$tmp/work/level.map")
echo "three saves kept three backups"

focus_window
file_menu 6                              # Backups: its list opens, the newest first
xdotool key Down Return                  # the second newest
sleep 0.5
box >/dev/null && fail "opening a backup of a saved level asked something"
focus_window
file_menu 2                              # Save: the backup has no file, so it asks
wait_for 30 file_dialog || fail "Save of an opened backup asked no name"
sleep 0.3
type_file_name "$tmp/work/restored"
wait_for 10 test -s "$tmp/work/restored.map" || fail "saving restored.map wrote nothing"
[ "$(sprites "$tmp/work/restored.map")" = 2 ] ||
  fail "the second backup holds $(sprites "$tmp/work/restored.map") sprites"
[ "$(od -An -tx1 "$tmp/work/level.map")" = "$own" ] || fail "level.map changed"
echo "File > Backups opened the second version unsaved; Save As wrote its two sprites"
stop_editor
echo "PASS"
