#!/usr/bin/env bash
# View > Fit Level on the real editor, driven with xdotool: a level whose farthest
# sprite is at Y 500 is brought whole into view with Ctrl+9, then sprites placed
# by clicks at the view's top and foot land where those pixels show the level,
# read back with tarvelon-map dump. The camera is worked out here: over the middle
# of the level's length (the end of the row after the farthest object's), high
# enough that the view's 538 pixels span that length and 4 % more, a pixel
# spanning 2 h tan 22.5 / 538 units at camera height h.
# Usage: fit_level_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

view_w=585 view_h=538
jq '{sprites: [.sprites[0] | .X = 0 | .Y = 500.5 | .Spin = 0 | del(.Row, .Slot)], generators: [], guns: []}' \
  "$data/levels/demo.json" >"$tmp/far.json"
"$maptool" pack "$tmp/far.json" "$tmp/levels/far.map"
start_editor "$tmp/levels" far.map
click $tab_sprites_x $tabs_y
page_click 40 $sprite_list_y  # the first sprite of the list: clicks on the view place it
xdotool key ctrl+9
sleep 0.5

length=502
read -r cam_y pixel < <(awk -v L="$length" 'BEGIN {
  t = sin(atan2(1, 1) / 2) / cos(atan2(1, 1) / 2)
  h = L * 1.04 / (2 * t); printf "%.9f %.9f\n", L / 2, 2 * h * t / 538 }')
expected=()
for y in 60 480; do
  view_click $((view_w / 2)) "$y"
  expected+=("$(awk -v y="$y" -v H="$view_h" -v c="$cam_y" -v p="$pixel" \
    'BEGIN { printf "%.6f %.6f", c + (H - 1 - y + 0.5 - H / 2) * p, 2 * p }')")
done

menu_item 3  # File > Save As…
type_file_name "$tmp/levels/placed"
wait_for 10 test -s "$tmp/levels/placed.map" || fail "saving wrote nothing"
level=$(dump "$tmp/levels/placed.map")
count=$(jq '.sprites | length' <<<"$level")
[ "$count" -eq 3 ] || fail "$count sprites after two clicks on a level of one"
for i in 0 1; do
  read -r y leeway <<<"${expected[$i]}"
  got=$(jq -r ".sprites[$((i + 1))].Y" <<<"$level")
  awk -v a="$got" -v b="$y" -v l="$leeway" 'BEGIN { exit !((a - b) ^ 2 <= l * l) }' ||
    fail "sprite $((i + 2)) landed at Y $got; its click was over $y (within $leeway)"
done
stop_editor
echo "PASS: the whole level in view, and clicks placed where the view shows them"
