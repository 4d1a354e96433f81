#!/usr/bin/env bash
# The clipboard between two editors on the real display, read back with
# tarvelon-map dump: in the first, two guns are placed, selected with Ctrl+A,
# copied with Ctrl+C and duplicated with Ctrl+D; in a second editor started beside
# it, Ctrl+V pastes the two copied guns under the cursor.
# Usage: clipboard_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

trap cleanup_both EXIT
at() { jq ".guns[$2].$3" <<<"$1"; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { print a - b }'; }

start_editor "$tmp/levels"
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
view_click 150 200
view_click 400 300
page_click 44 179                       # "Выбор пушки"
xdotool key ctrl+a ctrl+c
sleep 0.3
xdotool key ctrl+d
sleep 0.3
save_as copied
copied=$(dump "$tmp/levels/copied.map")
[ "$(jq '.guns | length' <<<"$copied")" -eq 4 ] ||
  fail "Ctrl+D left $(jq '.guns | length' <<<"$copied") guns, not 4"
for i in 0 1; do
  for field in X Y; do
    near "$(at "$copied" $((i + 2)) $field)" "$(plus "$(at "$copied" $i $field)" 0.05)" ||
      fail "the duplicate of gun $((i + 1)) is at $field $(at "$copied" $((i + 2)) $field)"
  done
done
echo "Ctrl+D duplicated both guns one grid step off"

# The second editor's window comes up over the first, at the same place.
first=$pid first_window=$wid
(cd "$tmp/levels" && exec "$tmp/bin/tarvelon-editor") >"$tmp/stdout" 2>"$tmp/stderr" &
pid=$!
two_windows() { [ "$(xdotool search --onlyvisible --name '^Tarvelon FPS' | wc -l)" -ge 2 ]; }
wait_for 60 two_windows || fail "the second editor did not start"
wid=$(xdotool search --onlyvisible --name '^Tarvelon FPS' | grep -vx "$first_window" | head -1)
sleep 1
focus_window
xdotool mousemove $((client_x + 300)) $((client_y + 39 + 250))
sleep 0.5
xdotool key ctrl+v
sleep 0.5
save_as pasted
pasted=$(dump "$tmp/levels/pasted.map")
[ "$(jq '.guns | length' <<<"$pasted")" -eq 2 ] ||
  fail "Ctrl+V in the second editor pasted $(jq '.guns | length' <<<"$pasted") guns, not 2"
for field in X Y; do
  near "$(minus "$(at "$pasted" 1 $field)" "$(at "$pasted" 0 $field)")" \
    "$(minus "$(at "$copied" 1 $field)" "$(at "$copied" 0 $field)")" ||
    fail "the pasted guns lie apart in $field unlike the copied ones"
done
for field in Version Width Height; do
  [ "$(at "$pasted" 0 $field)" = "$(at "$copied" 0 $field)" ] ||
    fail "the pasted gun's $field is $(at "$pasted" 0 $field), not $(at "$copied" 0 $field)"
done
# Under the cursor: the middle of the pair within a view pixel of the view point.
u=$(awk 'BEGIN { print 2 * 1.8 * sin(3.14159265 / 8) / cos(3.14159265 / 8) / 538 }')
mid_x=$(awk -v a="$(at "$pasted" 0 X)" -v b="$(at "$pasted" 1 X)" 'BEGIN { print (a + b) / 2 }')
awk -v x="$mid_x" -v u="$u" 'BEGIN { d = x / u - (300 - 292.5); exit !(d * d < 2.25) }' ||
  fail "the pasted pair's middle is at X $mid_x, not under the cursor"
echo "Ctrl+V in a second editor pasted the copied guns under the cursor"
stop_editor
echo "PASS"
