# Sourced by the end-to-end scripts that drive the editor's window with xdotool,
# after program_folder.sh: starting and closing the editor, clicks at places of
# the window's fixed layout, and the File menu with its file dialog.
running() { kill -0 "$pid" 2>/dev/null; }
window_or_exit() { ! running || window_named '^Tarvelon FPS'; }

# start_editor FOLDER [ARGS...]: the editor ($program, else the program folder's),
# FOLDER its working folder, ARGS its command line.
# The X server resets when its last client leaves, and refuses connections for a
# moment while it does: a start that dies at once is tried again.
start_editor() {
  local attempt
  for attempt in 1 2 3; do
    wait_for 10 xdotool getdisplaygeometry || true
    (cd "$1" && exec "${program:-$tmp/bin/tarvelon-editor}" "${@:2}") >"$tmp/stdout" 2>"$tmp/stderr" &
    pid=$!
    wait_for 60 window_or_exit || fail "the editor did not start"
    running && break
    wait "$pid" || true
    pid=
    sleep 1
  done
  [ -n "$pid" ] || fail "the editor did not start"
  wid=$(window_named '^Tarvelon FPS')
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # The client area (861 x 635 and the overview strip) lies between the menu bar
  # and the status bar.
  menu_h=$((HEIGHT - 635 - status_h))
  client_x=$X
  client_y=$((Y + menu_h))
}

# Escape is read from the keyboard state, so it is held long enough for a frame to see it.
# A press that ends a carry or clears the choice closes nothing: up to three presses.
stop_editor() {
  local press
  for press in 1 2 3; do
    xdotool keydown Escape; sleep 0.5; xdotool keyup Escape
    wait_for 3 bash -c "! kill -0 $pid" && break
  done
  wait_for 20 bash -c "! kill -0 $pid" || fail "Escape did not close the editor"
  wait "$pid" || true
  pid=
}

# Places inside the client area, from the window's fixed layout.
status_h=20            # the status bar's fixed height
tabs_y=81              # the tab bar of the page control at 579, 72
tab_sprites_x=603
tab_generators_x=657
tab_guns_x=706
page_x=581             # the tab pages' origin
page_y=90
catalogue_filter_y=116 # the sprite tab's filter box, above the list
sprite_list_y=140      # the list's first entry (rows as high as their thumbnails)

# click X Y: clicks at client coordinates, after frames have seen the cursor there.
click() {
  xdotool mousemove $((client_x + $1)) $((client_y + $2))
  sleep 0.4
  xdotool click 1
  sleep 0.4
}
page_click() { click $((page_x + $1)) $((page_y + $2)); }
view_click() { click "$1" $((39 + $2)); }

# file_menu N: the File menu's Nth item (1 Load, 2 Save, 3 Save As…).
# A busy machine may take a while to open the menu, and keys typed before it is
# up go to the view: wait for its popup, one more window of the program's.
program_windows() { xdotool search --onlyvisible --class '^tarvelon-editor$' | wc -l; }
more_windows_than() { [ "$(program_windows)" -gt "$1" ]; }
file_menu() {
  # Counted with the cursor on the menu already: a tooltip left elsewhere is gone.
  xdotool mousemove $((client_x + 15)) $((client_y - menu_h / 2))
  sleep 0.4
  local before
  before=$(program_windows)
  xdotool click 1
  wait_for 10 more_windows_than "$before" || fail "the File menu did not open"
  local n
  for ((n = 0; n < $1; ++n)); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}
# menu_item N: file_menu N, then waits for its file dialog: a busy machine may
# take seconds to show it, and typing before it is up would go to the view.
menu_item() {
  file_menu "$1"
  wait_for 30 file_dialog || fail "no file dialog came up"
  sleep 0.3
}
# The level file as JSON, through the map tool ($maptool, set by the script).
dump() { "$maptool" dump "$1"; }
# near A B: the two numbers differ by less than 1e-6.
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d * d < 1e-12) }'; }
# save_as NAME: File > Save As… into $tmp/levels, waiting for the file.
save_as() {
  menu_item 3
  type_file_name "$tmp/levels/$1"
  wait_for 10 test -s "$tmp/levels/$1.map" || fail "saving $1 wrote nothing"
}
# A click on the readout panel gives the window the keyboard (no window manager
# does it here, not even after a dialog closed) and changes nothing.
focus_window() { click 675 30; }
# Qt's own titles for a dialog without a caption.
file_dialog() { window_named '^(Save As|Open)$'; }
type_file_name() {
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_for 30 bash -c "! xdotool search --onlyvisible --name '^(Save As|Open)\$' | grep -q ." ||
    fail "the file dialog stayed open"
  sleep 0.3
}
