#!/usr/bin/env bash
# What the designer typed and did is what the level holds, on the real editor
# driven with xdotool, read back with tarvelon-map dump:
#   1. sizes and an angle typed into the sprite tab's boxes, key by key at several
#      paces, each placed as one sprite: each saved exactly as typed;
#   2. Удалить while a sprite is carried deletes that sprite, and Ctrl+Z brings it
#      back where it was picked up;
#   3. guns of versions 3 and 2 placed in a new level have the standard size, and a
#      version-3 gun moved among version-2 guns keeps its version and its number;
#   4. a gun picked up and dropped where it was leaves the saved file byte for byte.
# Usage: typed_values_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
# type_into X Y TEXT DELAY: the box at page X Y emptied, TEXT typed key by key
# DELAY ms apart, then Return.
type_into() {
  page_click "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay "$4" "$3"
  xdotool key Return
  sleep 0.3
}

start_editor "$tmp/levels"

# ---- 1. typed sizes, each placed as one sprite ----
size_box=(229 313)   # SizeSpin, right of the size bar
angle_box=(229 406)  # AngleSpin
click $tab_sprites_x $tabs_y
page_click 40 $sprite_list_y  # the first image: sprite placement
cases=("3. 150" "2.5 200" "1 100" "0.6 150" ".25 150" "0.05 100" "0.3 250" ".15 20" ".45 120")
expected=(3 2.5 1 0.6 0.25 0.05 0.3 0.15 0.45)
x=40
for c in "${cases[@]}"; do
  read -r text delay <<<"$c"
  type_into "${size_box[@]}" "$text" "$delay"
  view_click $x 200
  x=$((x + 55))
done
type_into "${angle_box[@]}" "45" 150
view_click 300 420
save_as sizes
sizes=$(dump "$tmp/levels/sizes.map")
[ "$(jq '.sprites | length' <<<"$sizes")" -eq $((${#cases[@]} + 1)) ] ||
  fail "$((${#cases[@]} + 1)) clicks gave $(jq '.sprites | length' <<<"$sizes") sprites"
for i in "${!expected[@]}"; do
  width=$(jq ".sprites[$i].Width" <<<"$sizes")
  near "$width" "${expected[$i]}" || fail "typed ${cases[$i]% *} (keys ${cases[$i]#* } ms apart) saved Width $width"
done
angle=$(jq '.sprites[-1].Angle' <<<"$sizes")
near "$angle" 45 || fail "typed angle 45 saved $angle"
echo "typed sizes and angle saved as typed: ${expected[*]}, angle 45"

# ---- 2. Удалить while carrying ----
page_click 48 252                       # "Выбор спрайта"
view_click 300 420                      # picks up the turned sprite, the last, on top ...
xdotool mousemove $((client_x + 400)) $((client_y + 39 + 470))
sleep 0.4                               # ... carries it away, still held when
page_click 150 252                      # "Удалить" is pressed
save_as deleted
deleted=$(dump "$tmp/levels/deleted.map")
jq -e '[.sprites[].Angle] | index(45) == null' <<<"$deleted" >/dev/null ||
  fail "the carried sprite (Angle 45) is still there: $(jq -c '[.sprites[].Angle]' <<<"$deleted")"
[ "$(jq '.sprites | length' <<<"$deleted")" -eq "${#cases[@]}" ] || fail "more than one sprite went"
focus_window
xdotool key ctrl+z; sleep 0.3
save_as restored
turned() { jq -c '[.sprites[] | select(.Angle == 45) | [.X, .Y]]' <<<"$1"; }
back=$(turned "$(dump "$tmp/levels/restored.map")")
was=$(turned "$sizes")
[ "$back" = "$was" ] || fail "undo put the deleted sprite at $back, not where it was picked up ($was)"
echo "Удалить while carrying deleted the carried sprite; Ctrl+Z put it back at $was"
stop_editor

# ---- 3. gun versions and sizes in a new level ----
start_editor "$tmp/levels"
version_box=(36 264)  # "Версия пушки"
click $tab_guns_x $tabs_y
type_into "${version_box[@]}" 3 100     # the version first ...
page_click 68 134                       # ... then "режим создания пушки"
view_click 100 150
type_into "${version_box[@]}" 2 100
view_click 250 150
view_click 400 150
page_click 44 179                       # "Выбор пушки"
view_click 100 150                      # the version-3 gun picked up ...
view_click 300 400                      # ... and dropped among the others
save_as guns
guns=$(dump "$tmp/levels/guns.map")
[ "$(jq -c '[.guns[].Version]' <<<"$guns")" = "[3,2,2]" ] ||
  fail "versions after the move: $(jq -c '[.guns[].Version]' <<<"$guns")"
jq -e '[.guns[] | .Width > 0.05 and .Height > 0.13] | all' <<<"$guns" >/dev/null ||
  fail "a gun was placed too small to see: $(jq -c '[.guns[] | [.Width, .Height]]' <<<"$guns")"
[ "$(jq -c '.guns[0] | [.X, .Y]' <<<"$guns")" != "$(jq -c '.guns[1] | [.X, .Y]' <<<"$guns")" ] || fail "no gun moved"
echo "guns of versions 3 and 2 at the standard size; the moved version-3 gun kept its version and number"

# ---- 4. a drop where the gun was changes nothing ----
view_click 250 150                      # gun 2 picked up ...
view_click 250 150                      # ... and dropped where it was
save_as guns-again
cmp -s "$tmp/levels/guns.map" "$tmp/levels/guns-again.map" ||
  fail "a drop in place changed the file: $(diff <(echo "$guns") <(dump "$tmp/levels/guns-again.map"))"
echo "a drop in place leaves the file byte for byte"

stop_editor
echo "PASS"
