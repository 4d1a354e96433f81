#!/usr/bin/env bash
# Typed positions on the real editor, read back with tarvelon-map dump: three
# guns chosen with Select All, 7.25 typed into the tab's Y field lines them up
# on Y 7.25 (their X kept), -0.5 typed next moves them down by half a unit,
# Escape in the field leaves the level and the choice alone, +1 moves the three
# again, and Ctrl+Z takes that move back alone.
# Usage: typed_position_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

# type_y TEXT: a click on the gun tab's Y readout opens its field; TEXT, Return.
type_y() {
  page_click 30 32
  xdotool type --delay 60 -- "$1"
  xdotool key Return
  sleep 0.5
}
ys() { jq -c '[.guns[].Y]' <<<"$1"; }
xs() { jq -c '[.guns[].X]' <<<"$1"; }

start_editor "$tmp/levels"
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
view_click 100 150
view_click 300 250
view_click 500 350
save_as placed
placed=$(dump "$tmp/levels/placed.map")
[ "$(jq '.guns | length' <<<"$placed")" -eq 3 ] || fail "three clicks placed $(jq '.guns | length' <<<"$placed") guns"

page_click 44 179                       # "Выбор пушки"
focus_window
xdotool key ctrl+a
sleep 0.4
type_y 7.25
save_as lined_up
lined_up=$(dump "$tmp/levels/lined_up.map")
[ "$(ys "$lined_up")" = "[7.25,7.25,7.25]" ] || fail "typed Y 7.25 gave Y $(ys "$lined_up")"
[ "$(xs "$lined_up")" = "$(xs "$placed")" ] || fail "typed Y moved X: $(xs "$placed") -> $(xs "$lined_up")"
echo "Y 7.25 typed with three guns chosen lined them up, X kept: $(xs "$lined_up")"

focus_window
type_y -0.5
save_as moved
moved=$(dump "$tmp/levels/moved.map")
[ "$(ys "$moved")" = "[6.75,6.75,6.75]" ] || fail "typed -0.5 gave Y $(ys "$moved")"
echo "-0.5 typed moved the three down to Y 6.75"

# Escape in the open field closes it: nothing moves, and the three stay chosen.
page_click 30 32
xdotool type --delay 60 9
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape; sleep 0.5
running || fail "Escape in the field closed the editor"
save_as escaped
cmp -s "$tmp/levels/moved.map" "$tmp/levels/escaped.map" ||
  fail "Escape in the field changed the level: Y $(ys "$(dump "$tmp/levels/escaped.map")")"
focus_window
type_y +1
save_as shifted
shifted=$(dump "$tmp/levels/shifted.map")
[ "$(ys "$shifted")" = "[7.75,7.75,7.75]" ] || fail "+1 after an Escape gave Y $(ys "$shifted")"
echo "Escape closed the field unchanged; +1 then moved all three, still chosen, to Y 7.75"

focus_window
xdotool key ctrl+z
sleep 0.4
save_as undone
cmp -s "$tmp/levels/moved.map" "$tmp/levels/undone.map" ||
  fail "Ctrl+Z after +1 did not give back the level before it: Y $(ys "$(dump "$tmp/levels/undone.map")")"
echo "Ctrl+Z gave back the level before the shift byte for byte"

stop_editor
echo "PASS"
