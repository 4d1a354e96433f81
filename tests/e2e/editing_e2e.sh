#!/usr/bin/env bash
# A designer's session on the real editor, driven with xdotool on the X display of
# the test run: choose a sprite in the list, click the view three times, save;
# pick one sprite up and drop it elsewhere, place a generator and two guns,
# delete one gun, save under a new name through File > Save As and its dialog;
# place another gun and save with Ctrl+S, which writes the same file without a
# dialog; close; start again, load the level, save it under another name, and
# compare the levels with tarvelon-map dump; start once more, place three
# sprites, take two back with Ctrl+Z, save, bring one back with Ctrl+Shift+Z,
# save again; then place sprites with clicks that arrive together with the
# pointer's move while the machine is busy, and check each lands under its click.
# Usage: editing_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

# save_level PATH: Ctrl+S, and PATH in the file dialog if one asks for a name;
# returns once PATH has been written anew (a save renames a new file over it).
save_level() {
  local path=$1 old deadline=$((SECONDS + 30))
  old=$(stat -c %i "$path" 2>/dev/null || echo none)
  xdotool key ctrl+s
  while [ $SECONDS -lt $deadline ]; do
    if file_dialog >/dev/null 2>&1; then
      sleep 0.3
      type_file_name "$path"
    fi
    [ "$(stat -c %i "$path" 2>/dev/null || echo none)" = "$old" ] || return 0
    sleep 0.2
  done
  fail "saving $path wrote nothing"
}

holds_guns() { [ "$(dump "$1" | jq '.guns | length')" -eq "$2" ]; }
count() { jq "$2 | length" <<<"$1"; }

# ---- 1. a level made with the mouse ----
start_editor "$tmp/levels"
click $tab_sprites_x $tabs_y
page_click 40 $sprite_list_y           # first entry of the sprite list
for x in 150 300 450; do view_click $x 250; done
menu_item 2                             # File > Save: no file yet, so it asks
type_file_name "$tmp/levels/before"     # ".map" is appended
wait_for 10 test -s "$tmp/levels/before.map" || fail "the first save wrote nothing"
before=$(dump "$tmp/levels/before.map")
[ "$(count "$before" .sprites)" -eq 3 ] || fail "three clicks gave $(count "$before" .sprites) sprites"

page_click 48 252                       # "Выбор спрайта"
view_click 450 250                      # picks up the sprite under the cursor ...
view_click 300 450                      # ... and drops it lower in the view
click $tab_generators_x $tabs_y
page_click 80 134                       # "Режим создания генератора"
view_click 200 120
click $tab_guns_x $tabs_y
page_click 68 134                       # "режим создания пушки"
view_click 100 300
view_click 500 300
page_click 150 179                      # "удалить": the gun placed last
menu_item 3                             # File > Save As…
type_file_name "$tmp/levels/level"
wait_for 10 test -s "$tmp/levels/level.map" || fail "the second save wrote nothing"

level=$(dump "$tmp/levels/level.map")
echo "$level" >"$tmp/level.json"
[ "$(count "$level" .sprites)" -eq 3 ] || fail "the level holds $(count "$level" .sprites) sprites"
[ "$(count "$level" .generators)" -eq 1 ] || fail "the level holds $(count "$level" .generators) generators"
[ "$(count "$level" .guns)" -eq 1 ] || fail "the level holds $(count "$level" .guns) guns"
# The dropped sprite keeps its number (the third); the other two stay where they were placed.
positions() { jq -c '[.sprites[] | [.X, .Y]]' <<<"$1"; }
moved=$(jq -n --argjson a "$(positions "$before")" --argjson b "$(positions "$level")" \
  '[$b[] | select(. as $p | $a | index([$p]) | not)] | length')
[ "$moved" -eq 1 ] || fail "$moved sprites moved, not one: $(positions "$before") -> $(positions "$level")"
[ "$(jq -c '.sprites[2] | [.X, .Y]' <<<"$level")" != "$(jq -c '.sprites[2] | [.X, .Y]' <<<"$before")" ] ||
  fail "the dropped sprite did not keep its number"
echo "level: 3 sprites (one moved), 1 generator, 1 gun"

# Ctrl+S writes the level's own file at once, without a dialog.
view_click 300 300                      # a second gun
# Without a window manager nobody gives the window the keyboard back after the
# dialog closed; a window manager would.
xdotool windowfocus --sync "$wid" || true
xdotool key ctrl+s
wait_for 10 holds_guns "$tmp/levels/level.map" 2 || fail "Ctrl+S did not write the level's file"
! file_dialog || fail "Ctrl+S opened a file dialog"
echo "Ctrl+S saved into level.map without a dialog"

stop_editor

# ---- 2. the level loaded again ----
start_editor "$tmp/levels"
menu_item 1                             # File > Load
type_file_name "$tmp/levels/level.map"
menu_item 3                             # File > Save As…
type_file_name "$tmp/levels/reloaded"
wait_for 10 test -s "$tmp/levels/reloaded.map" || fail "saving the loaded level wrote nothing"
# Rows and slots are filed afresh on load; every stored value must come back.
without_index() { jq -S 'walk(if type == "object" then del(.Row, .Slot) else . end)' <<<"$1"; }
level=$(dump "$tmp/levels/level.map")   # as Ctrl+S left it
reloaded=$(dump "$tmp/levels/reloaded.map")
[ "$(without_index "$reloaded")" = "$(without_index "$level")" ] || fail "the loaded level differs: $(diff <(echo "$level") <(echo "$reloaded"))"
echo "the loaded level saves back unchanged"

# Bytes after a map: the level loads with a note naming them, and Save asks for
# a name instead of writing over what it did not read.
{ cat "$tmp/levels/level.map"; printf 'tail'; } >"$tmp/levels/tail.map"
cp "$tmp/levels/tail.map" "$tmp/levels/tail.before"
focus_window
menu_item 1                             # File > Load
type_file_name "$tmp/levels/tail.map"
wait_for 20 window_named '^tarvelon-editor$' || fail "no note on the bytes after the map"
xdotool windowfocus --sync "$(window_named '^tarvelon-editor$')"; xdotool key Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^tarvelon-editor\$' | grep -q ." ||
  fail "the note stayed open"
focus_window
menu_item 2                             # File > Save: asks, as for a damaged map
type_file_name "$tmp/levels/tail-saved"
wait_for 10 test -s "$tmp/levels/tail-saved.map" || fail "saving the level with bytes after it wrote nothing"
cmp -s "$tmp/levels/tail.map" "$tmp/levels/tail.before" || fail "the file with bytes after its map changed"
[ "$(without_index "$(dump "$tmp/levels/tail-saved.map")")" = "$(without_index "$level")" ] ||
  fail "the level read before the bytes differs"
echo "bytes after the map: noted, the level loaded, Save asked for a name"

stop_editor

# A level named in bytes that are no UTF-8 (CP1251 "Пр"), given on the command line.
odd=$(printf 'level-\317\360.map')
cp "$tmp/levels/level.map" "$tmp/levels/$odd"
start_editor "$tmp/levels" "$odd"
save_as from-command-line
[ "$(without_index "$(dump "$tmp/levels/from-command-line.map")")" = "$(without_index "$level")" ] ||
  fail "the level named in other bytes did not open: $(cat "$tmp/stderr")"
echo "a level named in bytes that are no UTF-8 opens from the command line"
stop_editor

# ---- 3. undo and redo ----
start_editor "$tmp/levels"
click $tab_sprites_x $tabs_y
page_click 40 $sprite_list_y
for x in 150 300 450; do view_click $x 250; done
focus_window
xdotool key ctrl+z; sleep 0.3; xdotool key ctrl+z; sleep 0.3
save_level "$tmp/levels/undone.map"
sprites=$(count "$(dump "$tmp/levels/undone.map")" .sprites)
[ "$sprites" -eq 1 ] || fail "three placed, two undone: $sprites sprites saved"
focus_window
xdotool key ctrl+shift+z; sleep 0.3
save_level "$tmp/levels/undone.map"
sprites=$(count "$(dump "$tmp/levels/undone.map")" .sprites)
[ "$sprites" -eq 2 ] || fail "one redone: $sprites sprites saved"
echo "undo and redo: 1 sprite after two undos, 2 after a redo"

stop_editor

# ---- 4. clicks that come with the pointer's move, on a busy machine ----
# No frame sees the pointer at its new place before the click: each sprite must
# still land under its own click, within one pixel's worth of world units.
start_editor "$tmp/levels"
click $tab_sprites_x $tabs_y
page_click 40 $sprite_list_y
busy=()
for _ in 1 2; do (while :; do :; done) & busy+=($!); done
stop_busy() { kill "${busy[@]}" 2>/dev/null || true; wait "${busy[@]}" 2>/dev/null || true; }
trap 'stop_busy; cleanup' EXIT
points=(60 60 520 90 300 300 110 470 560 510)
for ((i = 0; i < ${#points[@]}; i += 2)); do
  xdotool mousemove $((client_x + points[i])) $((client_y + 39 + points[i + 1])) click 1
done
stop_busy
menu_item 2
type_file_name "$tmp/levels/clicks"
wait_for 10 test -s "$tmp/levels/clicks.map" || fail "saving the clicked level wrote nothing"
clicks=$(dump "$tmp/levels/clicks.map")
[ "$(count "$clicks" .sprites)" -eq 5 ] || fail "five clicks gave $(count "$clicks" .sprites) sprites"
# The camera looks straight down from 1.8 units at Y 0.75 with a 45 degree view
# 538 pixels high: the world point under each click's pixel centre.
jq -r '.sprites[] | "\(.X) \(.Y)"' <<<"$clicks" | paste -d' ' - <(printf '%s %s\n' "${points[@]}") |
  awk '{ u = 2 * 1.8 * sin(3.14159265 / 8) / cos(3.14159265 / 8) / 538
         x = ($3 + 0.5 - 292.5) * u; y = 0.75 + (269 - $4 - 0.5) * u
         if ((x - $1) ^ 2 > u * u || (y - $2) ^ 2 > u * u) {
           printf "click at %d,%d placed at %s,%s, not %.5f,%.5f\n", $3, $4, $1, $2, x, y; bad = 1 }
       } END { exit bad }' || fail "a sprite landed away from its click"
echo "five quick clicks on a busy machine: each sprite under its click"

stop_editor
echo "PASS"
