#!/usr/bin/env bash
# The objects panel and the catalogue's filter on the real editor, read back with
# tarvelon-map dump: the first image (the hull panel, the one JPEG, which the
# catalogue lists first), a planet (found by typing into the catalogue's filter
# box) and another hull panel placed; View > Objects opened; "planet" typed into
# the panel's filter; its one row clicked and the Delete key pressed; the level
# saved holds the two panels, the second now under the planet's number. The
# editor closed with Escape, the panel open, starts again with it open; two
# generators placed, the first one's kind typed into its cell after a double
# click (its place in the list, 2: asteroids) and its frequency after F2.
# Usage: objects_panel_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"
# The panel docks right of the client area: its filter box under the dock's
# title, its first row under the table's header.
panel_x=$((885 + 60))
panel_filter_y=30
panel_first_row_y=69

# view_menu_last: the View menu's last item (Objects): its title clicked on
# the menu bar (third, after File and Edit), then Up from the top wraps round.
view_menu_title_x=78
view_menu_last() {
  xdotool mousemove $((client_x + view_menu_title_x)) $((client_y - menu_h / 2))
  sleep 0.4
  local before
  before=$(program_windows)
  xdotool click 1
  wait_for 10 more_windows_than "$before" || fail "the View menu did not open"
  sleep 0.3
  xdotool key Up Return
  sleep 0.5
}

start_editor "$tmp/levels"
click $tab_sprites_x $tabs_y
page_click 40 $sprite_list_y           # the first image: the hull panel
view_click 150 350
page_click 40 $catalogue_filter_y
xdotool type --delay 30 planet
sleep 0.3
page_click 40 $sprite_list_y           # the first planet the list still shows
view_click 300 250
page_click 40 $catalogue_filter_y
xdotool key ctrl+a BackSpace           # the whole list again
sleep 0.3
page_click 40 $sprite_list_y
view_click 450 150
save_as placed
placed=$(dump "$tmp/levels/placed.map")
names() { jq -c '[.sprites[].FileName]' <<<"$1"; }
[ "$(jq -r '.sprites[1].FileName' <<<"$placed")" = planet_blue.png ] ||
  fail "the catalogue's filter did not give the planet: $(names "$placed")"

# No window manager gives the window the keyboard back after the file dialog.
xdotool windowfocus --sync "$wid" || true
view_menu_last
wid=$(window_named '^Tarvelon FPS')
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -gt 900 ] || fail "View > Objects did not open the panel (window $WIDTH wide)"
click $panel_x $panel_filter_y
xdotool type --delay 30 planet
sleep 0.5
click $panel_x $panel_first_row_y      # selects the planet, the camera goes to it
xdotool key Delete
sleep 0.4
save_as deleted
deleted=$(dump "$tmp/levels/deleted.map")

[ "$(names "$deleted")" = '["station_panel.jpg","station_panel.jpg"]' ] ||
  fail "the planet should have gone: $(names "$deleted")"
# The last sprite moved into the freed number; the first stayed.
for pair in "0 0" "1 2"; do
  read -r now was <<<"$pair"
  [ "$(jq -c ".sprites[$now] | [.X, .Y]" <<<"$deleted")" = \
    "$(jq -c ".sprites[$was] | [.X, .Y]" <<<"$placed")" ] ||
    fail "sprite $((now + 1)) is not the one placed $((was + 1))th"
done
echo "objects panel: the filtered row's sprite deleted, the panels kept"

stop_editor
# The settings say so; the window's width cannot, as it comes back as left.
grep -rqx 'objects=true' "$XDG_CONFIG_HOME" ||
  fail "closed with Escape, the editor stored the open panel as closed"
start_editor "$tmp/levels"
click $tab_generators_x $tabs_y
page_click 80 134                       # "Режим создания генератора"
view_click 200 120
view_click 400 220
click $panel_x $panel_first_row_y       # generator 1, in the kind column
xdotool click --repeat 2 --delay 80 1
sleep 0.4
xdotool key ctrl+a
xdotool type --delay 30 2
xdotool key Return
sleep 0.5
# Right to the frequency column (№, Вид, X, Y, Рендом по X, Вариант, Частота),
# F2 types into it.
xdotool key Right Right Right Right Right
sleep 0.3
xdotool key F2
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 30 17
xdotool key Return
sleep 0.5
save_as frequency
typed=$(dump "$tmp/levels/frequency.map")
[ "$(jq -c '[.generators[] | [.Kind, .Frequency]]' <<<"$typed")" = '[[1,17],[0,0]]' ] ||
  fail "the typed kind and frequency did not reach generator 1: $(jq -c '.generators' <<<"$typed")"
echo "objects panel: kept open over an Escape, a generator's kind and frequency typed into its cells"

xdotool windowfocus --sync "$wid" || true
stop_editor
echo "PASS"
