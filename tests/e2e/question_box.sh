# Sourced after window_script.sh by the scripts that answer the editor's
# question boxes and place sprites to have something to save.

place_sprites() {  # place_sprites X...: the first catalogue sprite at each X
  click $tab_sprites_x $tabs_y
  page_click 40 $sprite_list_y
  local x
  for x in "$@"; do view_click "$x" 250; done
}
# The editor's question boxes carry the program's name as their title.
box() { window_named '^tarvelon-editor$'; }
answer_box() {  # answer_box KEY: the key in the open question box
  local b
  b=$(box) || fail "no question box is open"
  eval "$(xdotool getwindowgeometry --shell "$b" | sed 's/^/box_/')"
  xdotool mousemove $((box_X + box_WIDTH / 2)) $((box_Y + 10))
  sleep 0.3
  # Held as a person holds it: the box closes on the press, and the frames that
  # poll Escape must not take the rest of the press as a close of the editor.
  xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"
  sleep 1
}
