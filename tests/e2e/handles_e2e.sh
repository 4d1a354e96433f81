#!/usr/bin/env bash
# The frame round chosen sprites and View > Sprites > Lock on the real editor,
# driven with xdotool and read back with tarvelon-map dump:
#   1. two sprites chosen with a rubber band, the frame's upper right corner
#      dragged to twice its distance from the centre: both sprites are twice as
#      large and twice as far from the centre; undo gives back the file's bytes;
#   2. the rotate handle dragged with Shift held through about 95°: both turn
#      by 90° about the centre;
#   3. with the sprites locked, a rubber band over them and Delete leave both;
#      unlocked again, the same band and Delete take both.
# Usage: handles_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

# At the start the camera is at Y 0.75; one view pixel is 0.0027714 units and the
# middle of the view is pixel (292.5, 269). Sprite 1 at (-0.2, 0.6) and sprite 2
# at (0.2, 0.9), both 0.2 square: their frame spans (-0.3, 0.5)-(0.3, 1.0),
# about (0, 0.75), pixels (184, 359)-(401, 179).
jq '{sprites: [.sprites[0] | .Angle = 0 | .Width = 0.2 | .Height = 0.2 | del(.Row, .Slot)
               | (.X = -0.2 | .Y = 0.6), (.X = 0.2 | .Y = 0.9)],
     generators: [], guns: []}' "$data/levels/demo.json" >"$tmp/two.json"
"$maptool" pack "$tmp/two.json" "$tmp/levels/two.map"

# drag X1 Y1 X2 Y2: the left button pressed at view pixel (X1, Y1) and let go at
# (X2, Y2), through a few points on the way, each seen by a frame.
drag() {
  xdotool mousemove $((client_x + $1)) $((client_y + 39 + $2))
  sleep 0.4
  xdotool mousedown 1
  sleep 0.3
  local i
  for i in 1 2 3 4; do
    xdotool mousemove $((client_x + $1 + ($3 - $1) * i / 4)) $((client_y + 39 + $2 + ($4 - $2) * i / 4))
    sleep 0.2
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.4
}
band_over_both() { drag 150 400 430 150; }
# View > Sprites > Lock (toggled), by the menus' keys.
toggle_sprite_lock() {
  xdotool mousemove $((client_x + 78)) $((client_y - menu_h / 2))
  sleep 0.4
  local before
  before=$(program_windows)
  xdotool click 1
  wait_for 10 more_windows_than "$before" || fail "the View menu did not open"
  xdotool key s
  sleep 0.4
  xdotool key l
  sleep 0.5
  focus_window
}
sprite() { jq -r ".sprites[$2] | [.X, .Y, .Width, .Height] | @tsv" <<<"$1"; }
expect_sprite() {  # expect_sprite JSON N X Y SIZE: within a pixel's worth
  local x y w h
  read -r x y w h < <(sprite "$1" "$2")
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v ex="$3" -v ey="$4" -v es="$5" 'BEGIN {
    t = 0.01
    exit !((x - ex)^2 < t*t && (y - ey)^2 < t*t && (w - es)^2 < t*t && (h - es)^2 < t*t) }' ||
    fail "sprite $(($2 + 1)) is at ($x, $y), $w x $h; expected ($3, $4), $5 square"
}

start_editor "$tmp/levels" "$tmp/levels/two.map"
click $tab_sprites_x $tabs_y
page_click 48 252                       # "Выбор спрайта"
band_over_both
# The corner (0.3, 1.0) to (0.6, 1.25), twice as far from the centre.
drag 401 179 509 89
save_as scaled
scaled=$(dump "$tmp/levels/scaled.map")
expect_sprite "$scaled" 0 -0.4 0.45 0.4
expect_sprite "$scaled" 1 0.4 1.05 0.4
echo "the corner drag scaled both sprites about the frame's centre"

focus_window
xdotool key ctrl+z
sleep 0.5
save_as undone
cmp -s "$tmp/levels/two.map" "$tmp/levels/undone.map" ||
  fail "the undone scale is not the level opened, byte for byte"
echo "one undo gave back the level's bytes"

# The rotate handle, 24 pixels above the top edge's middle, from straight up to
# 185° about the centre (pixel 292.5, 269): a turn of 95°, 90° in Shift's steps.
xdotool keydown shift
drag 292 155 193 278
xdotool keyup shift
save_as turned
turned=$(dump "$tmp/levels/turned.map")
expect_sprite "$turned" 0 0.15 0.55 0.2
expect_sprite "$turned" 1 -0.15 0.95 0.2
[ "$(jq -c '[.sprites[].Angle]' <<<"$turned")" = "[90,90]" ] ||
  fail "the turn with Shift left the angles at $(jq -c '[.sprites[].Angle]' <<<"$turned"), not 90"
echo "the rotate handle with Shift turned both by 90 degrees about the centre"
focus_window
xdotool key ctrl+z
sleep 0.5

toggle_sprite_lock
band_over_both
focus_window
xdotool key Delete
sleep 0.5
save_as locked
[ "$(dump "$tmp/levels/locked.map" | jq '.sprites | length')" -eq 2 ] ||
  fail "a band over locked sprites chose them: Delete took some"
echo "a band over the locked sprites chose none: Delete left both"

toggle_sprite_lock
band_over_both
focus_window
xdotool key Delete
sleep 0.5
save_as unlocked
[ "$(dump "$tmp/levels/unlocked.map" | jq '.sprites | length')" -eq 0 ] ||
  fail "unlocked again, the band and Delete left sprites behind"
echo "unlocked again, the same band and Delete took both"

stop_editor
echo "PASS"
