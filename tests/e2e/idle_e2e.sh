#!/usr/bin/env bash
# The editor at rest on the real window: started and left alone, it draws no more
# than a handful of frames with an empty level, while a spinning sprite in view
# keeps it drawing. The frames are read from the caption, which shows those drawn
# in the last second.
# Usage: idle_e2e.sh EDITOR_BINARY DATA_DIR [MAP_TOOL]
set -euo pipefail
source "$(dirname "$0")/window_script.sh"

frames_shown() { xdotool getwindowname "$wid" | sed -n 's/^Tarvelon FPS *\([0-9]*\)$/\1/p'; }
# frames_over N: the frames the caption counted over N seconds, read once a second.
frames_over() {
  local total=0 i count
  for ((i = 0; i < $1; ++i)); do
    sleep 1
    count=$(frames_shown)
    [ -n "$count" ] || fail "the caption shows no frame count: $(xdotool getwindowname "$wid")"
    total=$((total + count))
  done
  echo "$total"
}

# ---- 1. an empty level, nothing happening ----
start_editor "$tmp/levels"
xdotool mousemove $((client_x + 200)) $((client_y + 200))
sleep 2  # the start-up's own frames and the pointer's arrival are over
empty=$(frames_over 5)
((empty <= 5)) || fail "an idle editor with an empty level drew $empty frames in 5 s"
echo "empty level at rest: $empty frames in 5 s"
# A key given to the window wakes the loop at once.
focus_window
sleep 2.2  # the click's frames are counted and shown, and the count falls back to 0
[ "$(frames_shown)" = 0 ] || fail "the count did not fall back to 0 after a click"
xdotool key Next
drew_frames() { [ "$(frames_shown)" -ge 1 ]; }
wait_for 3 drew_frames || fail "a key given to the resting editor drew no frame"
stop_editor

# ---- 2. a spinning sprite in view ----
jq '{sprites: [.sprites[0] | .Spin = 90], generators: [], guns: []}' "$data/levels/demo.json" \
  >"$tmp/spinning.json"
"$maptool" pack "$tmp/spinning.json" "$tmp/levels/spinning.map"
start_editor "$tmp/levels" spinning.map
xdotool mousemove $((client_x + 200)) $((client_y + 200))
sleep 2
# Nobody has given the window the focus yet: it is in the background, five frames a second.
background=$(frames_over 5)
((background >= 20 && background <= 28)) ||
  fail "a spinning sprite in a window in the background drew $background frames in 5 s"
echo "spinning sprite in view, window in the background: $background frames in 5 s"
focus_window
sleep 1
active=$(frames_over 5)
((active >= 100)) || fail "a spinning sprite in the active window drew only $active frames in 5 s"
echo "spinning sprite in view, window active: $active frames in 5 s"
stop_editor
echo "the editor rests when nothing changes and draws while something moves"
