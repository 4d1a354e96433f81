#!/usr/bin/env bash
# Zoom and a larger window on the real editor, driven with xdotool: sprites placed
# by clicks at three zooms (Ctrl+wheel about the pointer) in the default window and
# in one made larger with xdotool windowsize, saved through File > Save As, and
# each read back with tarvelon-map dump under its own click. Where each lands is
# worked out here from the camera: a view pixel spans 2 h tan 22.5 / 538 units at
# camera height h whatever the view's size, and a zoom about view pixel (x, y)
# keeps the level point under it, the camera stopping sideways where the level's
# middle line would leave the view (at least the default view's half width at
# actual size). Then the window's size and the zoom are found again
# in the user's settings once the editor is closed.
# Usage: zoom_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

# The camera as the editor keeps it, and the view's size in pixels.
cam_x=0 cam_y=0.75 cam_h=1.8 view_w=585 view_h=538
pixel() { awk -v h="$1" 'BEGIN { printf "%.9f", 2 * h * sin(atan2(1, 1) / 2) / cos(atan2(1, 1) / 2) / 538 }'; }
pointer_at() { xdotool mousemove $((client_x + $1)) $((client_y + 39 + $2)); sleep 0.3; }

# scroll N: N wheel notches forward with the pointer over the view (a quarter unit each).
scroll() {
  pointer_at 100 100
  local i
  for ((i = 0; i < $1; ++i)); do xdotool click 4; done
  cam_y=$(awk -v y="$cam_y" -v n="$1" 'BEGIN { printf "%.9f", y + 0.25 * n }')
  sleep 0.5
}

# zoom N X Y: N notches of Ctrl+wheel (positive: in) with the pointer at view pixel X, Y.
# Each notch moves the camera on its own, so each is stopped at the sides on its own.
zoom() {
  local n=$1 x=$2 y=$3 button=4 count=$1 step=1 i
  if ((n < 0)); then button=5 count=$((-n)) step=-1; fi
  pointer_at "$x" "$y"
  xdotool keydown ctrl
  for ((i = 0; i < count; ++i)); do xdotool click $button; done
  xdotool keyup ctrl
  sleep 0.5
  read -r cam_x cam_y cam_h < <(awk -v cx="$cam_x" -v cy="$cam_y" -v h="$cam_h" -v W="$view_w" \
    -v H="$view_h" -v x="$x" -v y="$y" -v step="$step" -v count="$count" '
    function pixel(h) { return 2 * h * sin(atan2(1, 1) / 2) / cos(atan2(1, 1) / 2) / 538 }
    BEGIN {
      for (i = 0; i < count; ++i) {
        new_h = h * 2 ^ (-step / 2); shrink = pixel(h) - pixel(new_h)
        cy += ((H - 1 - y) - H / 2) * shrink; if (cy < 0) cy = 0
        cx += (x - W / 2) * shrink
        reach = W / 2 * pixel(new_h); if (reach < 292.5 * pixel(1.8)) reach = 292.5 * pixel(1.8)
        if (cx > reach) cx = reach; if (cx < -reach) cx = -reach
        h = new_h
      }
      printf "%.9f %.9f %.9f\n", cx, cy, h
    }')
}

# place X Y: a sprite by a click at view pixel X, Y; where it must land, with two
# pixels' leeway, goes into $expected.
expected=()
place() {
  view_click "$1" "$2"
  expected+=("$(awk -v x="$1" -v y="$2" -v W="$view_w" -v H="$view_h" -v cx="$cam_x" -v c="$cam_y" \
    -v p="$(pixel "$cam_h")" \
    'BEGIN { printf "%.6f %.6f %.6f", cx + (x + 0.5 - W / 2) * p, c + (H - 1 - y + 0.5 - H / 2) * p, 2 * p }')")
}

# Three zooms in the window as it is: actual size, two notches in, then four out
# (twice actual size's height), back to actual size at the end.
place_at_three_zooms() {
  place 120 100
  place $((view_w - 60)) $((view_h - 80))
  zoom 2 200 150
  place 200 150
  place $((view_w / 2 + 40)) $((view_h / 3))
  zoom -4 $((view_w - 100)) $((view_h - 100))
  place 60 $((view_h - 60))
  place $((view_w - 30)) 40
  zoom 2 $((view_w / 2)) $((view_h / 2))
}

start_editor "$tmp/levels"
click $tab_sprites_x $tabs_y
page_click 40 $sprite_list_y  # the first sprite of the list: clicks on the view place it
scroll 40          # away from the level's start, where zooming out would stop the camera

place_at_three_zooms

# A larger window: the view takes the growth.
grow_w=415 grow_h=262
xdotool windowsize "$wid" $((WIDTH + grow_w)) $((HEIGHT + grow_h))
grown() { eval "$(xdotool getwindowgeometry --shell "$wid")"; [ "$WIDTH" -gt 1000 ]; }
wait_for 10 grown || fail "the window did not grow"
grown_width=$WIDTH
view_w=$((view_w + grow_w)) view_h=$((view_h + grow_h))
sleep 1
place_at_three_zooms

menu_item 3  # File > Save As…
type_file_name "$tmp/levels/zoomed"
wait_for 10 test -s "$tmp/levels/zoomed.map" || fail "saving wrote nothing"
level=$(dump "$tmp/levels/zoomed.map")
count=$(jq '.sprites | length' <<<"$level")
[ "$count" -eq "${#expected[@]}" ] || fail "$count sprites for ${#expected[@]} clicks"
for i in "${!expected[@]}"; do
  read -r x y leeway <<<"${expected[$i]}"
  read -r got_x got_y < <(jq -r ".sprites[$i] | \"\(.X) \(.Y)\"" <<<"$level")
  awk -v a="$got_x" -v b="$x" -v c="$got_y" -v d="$y" -v l="$leeway" \
    'BEGIN { exit !((a - b) ^ 2 <= l * l && (c - d) ^ 2 <= l * l) }' ||
    fail "sprite $((i + 1)) landed at $got_x, $got_y; its click was over $x, $y (within $leeway)"
done

# Zoomed out two notches, then closed: the next start finds the size and the zoom.
zoom -2 200 200
focus_window
stop_editor
settings=$(cat "$XDG_CONFIG_HOME"/Tarvelon/tarvelon-editor.conf)
height=$(sed -n 's/^cameraHeight=//p' <<<"$settings")
awk -v h="$height" 'BEGIN { exit !(h > 3.5999 && h < 3.6001) }' ||
  fail "the zoom was not kept (camera height ${height:-none}): $settings"
grep -Eq "^geometry=@Rect\(-?[0-9]+ -?[0-9]+ $grown_width [0-9]+\)" <<<"$settings" ||
  fail "the window's size was not kept (width $grown_width): $settings"
echo "PASS: $count sprites placed under their clicks at three zooms in two window sizes"
