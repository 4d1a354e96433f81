#!/usr/bin/env bash
# File > Check Level on the real editor, read back with tarvelon-map dump: a
# level whose second generator has a kind outside the editor's list is opened;
# File > Check Level lists it; a click on its row shows the Генераторы tab with
# that generator chosen; Delete takes it out; the level saved holds the other.
# Usage: check_level_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
check_level_item=7  # the File menu's seventh item, after Recent, Backups and a separator
first_finding_y=39  # the list's first row, under the window's summary line

cat >"$tmp/levels/bad.json" <<'JSON'
{"sprites": [],
 "generators": [
  {"X": 0, "Y": 1.5, "Z": 0, "RandomX": false, "Kind": 0, "Variant": 2, "Frequency": 3, "Quantity": 4},
  {"X": 0.2, "Y": 2.5, "Z": 0, "RandomX": false, "Kind": 7, "Variant": 0, "Frequency": 1, "Quantity": 1}],
 "guns": []}
JSON
"$maptool" pack "$tmp/levels/bad.json" "$tmp/levels/bad.map"
! "$maptool" check --rules "$tmp/levels/bad.map" >/dev/null || fail "check --rules took Kind 7"

start_editor "$tmp/levels" bad.map
focus_window
file_menu $check_level_item
wait_for 20 window_named '^Check Level$' || fail "File > Check Level showed no window"
check=$(window_named '^Check Level$')
# Without a window manager it opens at the screen's corner, over the menu bar:
# it is moved below the main window, which stays free to use.
xdotool windowmove --sync "$check" 0 700 || true
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$check")"
xdotool mousemove $((X + 120)) $((Y + first_finding_y))
sleep 0.4
xdotool click 1
sleep 0.5
# No window manager hands the keyboard back: a click on the readout panel does.
focus_window
xdotool key Delete
sleep 0.5
save_as checked
checked=$(dump "$tmp/levels/checked.map")
[ "$(jq -c '[.generators[] | [.Kind, .Variant]]' <<<"$checked")" = '[[0,2]]' ] ||
  fail "the generator the check found should have gone: $(jq -c .generators <<<"$checked")"
echo "check level: the finding's generator chosen by a click and deleted"

stop_editor
echo "PASS"
