#!/usr/bin/env bash
# Moving the view by hand and picking through a crowd on the real editor, read
# back with tarvelon-map dump:
#   1. a gun placed, the view panned 300 px with the middle button, a gun placed
#      at the same pixel: it lies 300 px further along; a Space+drag of 150 px
#      pans again and places nothing;
#   2. three overlapping guns; five Alt+clicks where they overlap go 3, 2, 1 and
#      round to 3, 2; Delete removes gun 2 alone.
# Usage: crowd_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

at() { jq ".guns[$2].$3" <<<"$1"; }
# One view pixel is u world units at actual size.
u=$(awk 'BEGIN { print 2 * 1.8 * sin(3.14159265 / 8) / cos(3.14159265 / 8) / 538 }')
# apart_px A B PX: B - A is PX view pixels, within a pixel and a half.
apart_px() { awk -v a="$1" -v b="$2" -v px="$3" -v u="$u" 'BEGIN { d = (b - a) / u - px; exit !(d * d < 2.25) }'; }
# drag BUTTON X Y1 Y2: the button down at view pixel (X, Y1), moved in steps the
# frames see, up at (X, Y2).
drag() {
  xdotool mousemove $((client_x + $2)) $((client_y + 39 + $3))
  sleep 0.3
  xdotool mousedown "$1"
  local step
  for step in 1 2 3 4 5; do
    xdotool mousemove $((client_x + $2)) $((client_y + 39 + $3 + ($4 - $3) * step / 5))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup "$1"
  sleep 0.4
}

start_editor "$tmp/levels"
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
view_click 300 150
drag 2 300 100 400                      # the middle button: the level goes down with it
view_click 300 150
focus_window
xdotool keydown space
sleep 0.3
drag 1 300 100 250                      # Space+drag: a pan, no gun placed
xdotool keyup space
sleep 0.3
view_click 300 150

# The crowd: guns 4, 5, 6 three pixels apart (each about 18 px wide as picked).
for x in 100 103 106; do view_click $x 150; done
page_click 44 179                       # "Выбор пушки"
xdotool mousemove $((client_x + 103)) $((client_y + 39 + 150))
sleep 0.4
for n in 1 2 3 4 5; do
  xdotool keydown alt click 1 keyup alt
  sleep 0.4
done
focus_window
xdotool key Delete
sleep 0.5
save_as crowd
crowd=$(dump "$tmp/levels/crowd.map")

[ "$(jq '.guns | length' <<<"$crowd")" -eq 5 ] ||
  fail "$(jq '.guns | length' <<<"$crowd") guns, not 5 (three placed, three in the crowd, one deleted)"
apart_px "$(at "$crowd" 0 Y)" "$(at "$crowd" 1 Y)" 300 ||
  fail "after a 300 px pan with the middle button the gun went from Y $(at "$crowd" 0 Y) to $(at "$crowd" 1 Y)"
near "$(at "$crowd" 0 X)" "$(at "$crowd" 1 X)" || fail "the middle-button pan moved the view sideways"
apart_px "$(at "$crowd" 1 Y)" "$(at "$crowd" 2 Y)" 150 ||
  fail "after a 150 px Space+drag the gun went from Y $(at "$crowd" 1 Y) to $(at "$crowd" 2 Y)"
echo "the middle button and Space+drag panned the view; the Space+drag placed nothing"
# Gun 5 went; gun 6 took its number.
apart_px "$(at "$crowd" 3 X)" "$(at "$crowd" 4 X)" 6 ||
  fail "the guns left in the crowd are at X $(at "$crowd" 3 X) and $(at "$crowd" 4 X): not guns 4 and 6"
echo "five Alt+clicks went down the crowd and round again to its middle gun, which Delete removed"
stop_editor
