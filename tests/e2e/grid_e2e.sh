#!/usr/bin/env bash
# The grid on the real editor, driven with xdotool and read back with
# tarvelon-map dump: with View > Snap to Grid (Ctrl+') on at its 0.05 step, a gun
# placed by a click just left of the middle line and near Y 14.9, then carried
# and dropped, then nudged with the arrow keys, is stored each time as the grid
# line itself: the line's index times the step, so 0 (never -0), 14.9, -0.5,
# 14.65, -0.55 and 14.75 exactly as written here.
# Usage: grid_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
# place_of NAME: the first gun's [X, Y] in level NAME as the map tool writes them.
place_of() { dump "$tmp/levels/$1.map" | jq -c '.guns[0] | [.X, .Y]'; }
expect_place() {
  local got
  got=$(place_of "$1")
  [ "$got" = "$2" ] || fail "$1: the gun is stored at $got, not $2"
  echo "$1: $got"
}

start_editor "$tmp/levels"
focus_window
xdotool key ctrl+apostrophe             # View > Snap to Grid
sleep 0.3
# 56 wheel notches of a quarter unit: the camera from 0.75 to 14.75. One view
# pixel is 2 * 1.8 * tan 22.5 / 538 = 0.0027714 units, the middle at (292.5, 269).
xdotool mousemove $((client_x + 100)) $((client_y + 39 + 100))
sleep 0.3
for _ in $(seq 56); do xdotool click 4; done
sleep 0.5

click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
view_click 290 215                      # X -0.0055, Y 14.898: line 0 and line 298
save_as placed
expect_place placed '[0,14.9]'

page_click 44 179                       # "Выбор пушки"
view_click 290 215                      # picks the gun up ...
view_click 110 300                      # ... X -0.4989, Y -0.2356 on: lines -10 and 293
save_as carried
expect_place carried '[-0.5,14.65]'

focus_window
xdotool key Left shift+Up               # a line left, two lines up
sleep 0.4
save_as nudged
expect_place nudged '[-0.55,14.75]'

stop_editor
echo "PASS"
