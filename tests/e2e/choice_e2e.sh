#!/usr/bin/env bash
# The designer's choice on the real editor, read back with tarvelon-map dump:
#   1. one gun chosen with Shift+click, a right click on another, Delete from the
#      menu: the one under the pointer goes, the chosen one stays; the same once more
#      in the placing mode, whose clicks see only the surface;
#   2. a level opened and Delete pressed with nothing chosen: nothing goes, and
#      the level saved again is the level opened;
#   3. Escape held while a second editor has the keyboard acts there alone: the
#      first keeps running.
# Usage: choice_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

trap cleanup_both EXIT
at() { jq ".guns[$2].$3" <<<"$1"; }
hold_escape() { xdotool keydown Escape; sleep 0.5; xdotool keyup Escape; sleep 0.5; }

start_editor "$tmp/levels"
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
for x in 100 300 500; do view_click $x 150; done
save_as placed
placed=$(dump "$tmp/levels/placed.map")

# Gun 1 chosen with Shift+click (a typed number would move the camera); the
# right click is on gun 3.
page_click 44 179                       # "Выбор пушки"
xdotool mousemove $((client_x + 100)) $((client_y + 39 + 150))
sleep 0.4
xdotool keydown shift click 1 keyup shift
sleep 0.4
xdotool mousemove $((client_x + 500)) $((client_y + 39 + 150))
sleep 0.4
before=$(program_windows)
xdotool click 3
wait_for 10 more_windows_than "$before" || fail "the view's menu did not open"
xdotool key Down Down Down Down Down Return  # Cut, Copy, Paste, Duplicate, Delete
sleep 0.5
save_as right_click
right_click=$(dump "$tmp/levels/right_click.map")
[ "$(jq '.guns | length' <<<"$right_click")" -eq 2 ] ||
  fail "Delete from the menu left $(jq '.guns | length' <<<"$right_click") guns, not 2"
for i in 0 1; do
  near "$(at "$right_click" $i X)" "$(at "$placed" $i X)" ||
    fail "gun $((i + 1)) is at X $(at "$right_click" $i X), not $(at "$placed" $i X): the wrong gun went"
done
echo "a right click on gun 3 and Delete from the menu removed gun 3, not the chosen gun 1"

# right_menu_delete X: a right click at view pixel (X, 150), then Delete from the menu.
right_menu_delete() {
  xdotool mousemove $((client_x + $1)) $((client_y + 39 + 150))
  sleep 0.4
  local before
  before=$(program_windows)
  xdotool click 3
  wait_for 10 more_windows_than "$before" || fail "the view's menu did not open"
  xdotool key Down Down Down Down Down Return
  sleep 0.5
}
xdotool mousemove $((client_x + 100)) $((client_y + 39 + 150))
sleep 0.4
xdotool keydown shift click 1 keyup shift  # gun 1 chosen again
sleep 0.4
page_click 68 134                          # "режим создания пушки"
right_menu_delete 300
save_as placing_right_click
placing=$(dump "$tmp/levels/placing_right_click.map")
[ "$(jq '.guns | length' <<<"$placing")" -eq 1 ] ||
  fail "in the placing mode Delete from the menu left $(jq '.guns | length' <<<"$placing") guns, not 1"
near "$(at "$placing" 0 X)" "$(at "$placed" 0 X)" ||
  fail "in the placing mode the chosen gun 1 went instead of gun 2 under the pointer"
echo "in the placing mode too, the gun under the right click went, not the chosen one"

stop_editor
cp "$tmp/levels/placed.map" "$tmp/placed.copy"

start_editor "$tmp/levels" "$tmp/levels/placed.map"
focus_window
xdotool key Delete
sleep 0.5
save_as reopened
[ "$(dump "$tmp/levels/reopened.map")" = "$placed" ] ||
  fail "Delete with nothing chosen changed the level: $(dump "$tmp/levels/reopened.map")"
cmp -s "$tmp/levels/placed.map" "$tmp/placed.copy" || fail "the opened file was written"
echo "Delete with nothing chosen left the opened level as it was"

# A second editor over the first takes the keyboard; Escape is its own.
first=$pid first_window=$wid
(cd "$tmp/levels" && exec "$tmp/bin/tarvelon-editor") >"$tmp/stdout2" 2>"$tmp/stderr2" &
pid=$!
two_windows() { [ "$(xdotool search --onlyvisible --name '^Tarvelon FPS' | wc -l)" -ge 2 ]; }
wait_for 60 two_windows || fail "the second editor did not start"
wid=$(xdotool search --onlyvisible --name '^Tarvelon FPS' | grep -vx "$first_window" | head -1)
sleep 1
xdotool windowfocus "$wid"
focus_window
# Something chosen in the second editor, so its Escape clears that and it keeps
# the keys all the while: the first must ignore every poll of it.
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
view_click 300 300
page_click 44 179                       # "Выбор пушки"
xdotool key ctrl+a
sleep 0.4
hold_escape
kill -0 "$pid" 2>/dev/null || fail "Escape closed the second editor instead of clearing its choice"
sleep 1
kill -0 "$first" 2>/dev/null || fail "Escape in the second editor closed the first"
echo "Escape in the second editor left the first running"
kill "$pid"
wait "$pid" || true
pid=$first wid=$first_window first=
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool windowfocus "$wid"
focus_window
stop_editor
echo "PASS"
