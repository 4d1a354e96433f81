#!/usr/bin/env bash
# Moving and deleting on the real editor with the mouse and the keys, read back
# with tarvelon-map dump:
#   1. three guns placed; the first dragged to another place; the second chosen by
#      typing its number and nudged with the arrow keys; the third chosen the same
#      way and deleted with the Delete key;
#   2. five guns placed; a rubber band around three of them and the Delete key
#      deletes those three; Ctrl+A selects the other two, Shift+click takes one
#      out and adds it again, and a drag of one moves both.
# Usage: moving_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
# choose_gun N: N typed into the gun tab's number box, then Return.
choose_gun() {
  page_click 92 74
  xdotool key ctrl+a
  xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 0.4
}

start_editor "$tmp/levels"
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
for x in 100 300 500; do view_click $x 150; done
save_as placed
placed=$(dump "$tmp/levels/placed.map")

page_click 44 179                       # "Выбор пушки"
# A drag: down on the first gun, moved in steps the frames see, up lower down.
xdotool mousemove $((client_x + 100)) $((client_y + 39 + 150))
sleep 0.3
xdotool mousedown 1
for y in 180 230 300 360 400; do
  xdotool mousemove $((client_x + 160)) $((client_y + 39 + y))
  sleep 0.1
done
sleep 0.3
xdotool mouseup 1
sleep 0.4

choose_gun 2
xdotool key Right Right Up
sleep 0.3
choose_gun 3
xdotool key Delete
sleep 0.3
save_as moved
moved=$(dump "$tmp/levels/moved.map")

[ "$(jq '.guns | length' <<<"$moved")" -eq 2 ] || fail "Delete left $(jq '.guns | length' <<<"$moved") guns"
at() { jq ".guns[$2].$3" <<<"$1"; }
# The dragged gun went 60 px right and 250 px down (within a pixel and a half),
# keeping its number: one view pixel is u world units.
u=$(awk 'BEGIN { print 2 * 1.8 * sin(3.14159265 / 8) / cos(3.14159265 / 8) / 538 }')
moved_px() { awk -v from="$1" -v to="$2" -v px="$3" -v u="$u" 'BEGIN { d = (to - from) / u - px; exit !(d * d < 2.25) }'; }
moved_px "$(at "$placed" 0 X)" "$(at "$moved" 0 X)" 60 ||
  fail "the dragged gun went from X $(at "$placed" 0 X) to $(at "$moved" 0 X), not 60 px right"
moved_px "$(at "$placed" 0 Y)" "$(at "$moved" 0 Y)" -250 ||
  fail "the dragged gun went from Y $(at "$placed" 0 Y) to $(at "$moved" 0 Y), not 250 px down"
# The nudged gun: two steps right, one up.
near "$(at "$moved" 1 X)" "$(awk -v x="$(at "$placed" 1 X)" 'BEGIN { print x + 0.02 }')" ||
  fail "the nudged gun is at X $(at "$moved" 1 X), from $(at "$placed" 1 X)"
near "$(at "$moved" 1 Y)" "$(awk -v y="$(at "$placed" 1 Y)" 'BEGIN { print y + 0.01 }')" ||
  fail "the nudged gun is at Y $(at "$moved" 1 Y), from $(at "$placed" 1 Y)"
echo "a drag moved gun 1, the arrows nudged gun 2, Delete removed gun 3"
stop_editor

# drag FROM_X FROM_Y TO_X TO_Y [MODIFIER]: the left button down at the first view
# point, moved in steps the frames see, up at the second.
drag() {
  xdotool mousemove $((client_x + $1)) $((client_y + 39 + $2))
  sleep 0.3
  [ -z "${5:-}" ] || xdotool keydown "$5"
  xdotool mousedown 1
  local i
  for i in 1 2 3 4 5; do
    xdotool mousemove $((client_x + $1 + ($3 - $1) * i / 5)) $((client_y + 39 + $2 + ($4 - $2) * i / 5))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  [ -z "${5:-}" ] || xdotool keyup "$5"
  sleep 0.4
}
shift_click() {
  xdotool mousemove $((client_x + $1)) $((client_y + 39 + $2))
  sleep 0.4
  xdotool keydown shift click 1 keyup shift
  sleep 0.4
}

start_editor "$tmp/levels"
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
for x in 100 500; do view_click $x 150; done
for x in 200 300 400; do view_click $x 350; done
page_click 44 179                       # "Выбор пушки"
drag 150 300 450 420                    # a band from empty space around the lower three
xdotool key Delete
sleep 0.3
xdotool key ctrl+a                      # both guns left ...
sleep 0.3
shift_click 500 150                     # ... gun 2 taken out of the selection ...
shift_click 500 150                     # ... and added again
drag 100 150 100 250                    # gun 1 dragged down: gun 2 comes along
save_as several
several=$(dump "$tmp/levels/several.map")
[ "$(jq '.guns | length' <<<"$several")" -eq 2 ] ||
  fail "the band and Delete left $(jq '.guns | length' <<<"$several") guns, not 2"
for i in 0 1; do
  moved_px "$(at "$placed" 0 Y)" "$(at "$several" $i Y)" -100 ||
    fail "gun $((i + 1)) is at Y $(at "$several" $i Y), not 100 px below $(at "$placed" 0 Y)"
done
echo "a band and Delete removed three guns; Ctrl+A, Shift+click and a drag moved the other two together"

stop_editor
echo "PASS"
