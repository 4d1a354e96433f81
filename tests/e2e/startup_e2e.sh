#!/usr/bin/env bash
# The real editor on the X display of the test run, from a temporary program folder:
#   0. without a display it says that one is needed; on a display without OpenGL
#      it says that and stays up; a benchmark without its level says so and ends
#      with 1;
#   1. a normal start: the six start-up log lines, the frame-rate caption, a view
#      that is not blank, and Escape (held on the keyboard) closing the editor;
#   2. a start without Engine/config.ini: the error box naming the missing file,
#      the previous Log_File.txt untouched, the window open with no frames.
# Usage: startup_e2e.sh EDITOR_BINARY DATA_DIR
set -euo pipefail
editor=$1
data=$2
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

source "$(dirname "$0")/program_folder.sh"

start_editor() {
  "$tmp/bin/tarvelon-editor" >"$tmp/stdout" 2>"$tmp/stderr" &
  pid=$!
}

# ---- 0. no display: a plain message instead of a crash ----
no_display=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tmp/bin/tarvelon-editor" 2>&1) &&
  fail "started without a display"
grep -q 'needs a display' <<<"$no_display" || fail "no plain message without a display: $no_display"

# A display without OpenGL: the message says so and the editor stays up to show it.
QT_XCB_GL_INTEGRATION=none "$tmp/bin/tarvelon-editor" >/dev/null 2>"$tmp/stderr" &
pid=$!
wait_for 30 grep -q 'контекст OpenGL' "$tmp/stderr" || fail "no message without OpenGL"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the editor ended without OpenGL: $(cat "$tmp/stderr")"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# A benchmark whose level is missing says so and stops, its music thread first.
"$tmp/bin/tarvelon-editor" --bench-frames 1 --map "$tmp/missing.map" 2>"$tmp/stderr" && rc=0 || rc=$?
[ "$rc" -eq 1 ] || fail "a benchmark without its level ended with $rc"
grep -q 'missing.map' "$tmp/stderr" || fail "the missing level is not named"

# A level named in bytes that are no UTF-8 (CP1251 "Пр") opens from the command line.
odd="$tmp/$(printf 'level-\317\360.map')"
printf '\0\0\0\0\0\0\0\0\0\0\0\0' >"$odd"
"$tmp/bin/tarvelon-editor" --bench-frames 1 --map "$odd" >/dev/null 2>"$tmp/stderr" ||
  fail "the level named in other bytes did not open: $(cat "$tmp/stderr")"

# ---- 1. normal start ----
start_editor
wait_for 60 window_named '^Tarvelon FPS  [0-9]+$' || fail "no frame-rate caption; stderr: $(cat "$tmp/stderr")"
wid=$(window_named '^Tarvelon FPS  [0-9]+$')
echo "caption: $(xdotool getwindowname "$wid")"

stamp='^ [0-9]\.[0-9]{14}E[+-][0-9]{4}--'
mapfile -t lines < <(iconv -f CP1251 -t UTF-8 "$tmp/Log_File.txt")
printf '  log: %s\n' "${lines[@]}"
[ ${#lines[@]} -eq 6 ] || fail "the log holds ${#lines[@]} lines, not 6"
expected=(
  'иницилизация Davil ОК'
  'иницилизация Клавиатуры ОК'
  'иницилизация Мыши ОК'
  'иницилизация  ОК'
  'Движок звука иницилизирован (ОК|False)'  # the dummy driver may not count as a device
  'Движок ogg иницилизирован ОК'
)
for i in "${!expected[@]}"; do
  [[ "${lines[$i]}" =~ ${stamp}${expected[$i]}$'\r'$ ]] || fail "log line $((i + 1)) is '${lines[$i]}'"
done

# The view shows the sky (not one flat colour) and the controls are drawn beside it.
sleep 1
import -window "$wid" "$tmp/shot.png"
size=$(identify -format '%wx%h' "$tmp/shot.png")
# 861 pixels of controls and the 24 of the overview strip at the right edge.
[ "$size" = "885x$(identify -format '%h' "$tmp/shot.png")" ] || fail "window is $size, not 885 wide"
view_sd=$(convert "$tmp/shot.png" -crop 560x400+10+90 -format '%[fx:standard_deviation]' info:)
panel_sd=$(convert "$tmp/shot.png" -crop 200x400+595+90 -format '%[fx:standard_deviation]' info:)
strip_sd=$(convert "$tmp/shot.png" -crop 24x560+861+20 -format '%[fx:standard_deviation]' info:)
echo "screenshot $size, view deviation $view_sd, controls deviation $panel_sd, strip deviation $strip_sd"
awk -v v="$view_sd" 'BEGIN { exit !(v > 0.01) }' || fail "the view is blank"
awk -v v="$panel_sd" 'BEGIN { exit !(v > 0.01) }' || fail "the controls are blank"
awk -v v="$strip_sd" 'BEGIN { exit !(v > 0.01) }' || fail "the overview strip is blank"

# Escape is read from the keyboard state, so it is held long enough for a frame to see it.
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape
wait_for 20 bash -c "! kill -0 $pid" || true
if kill -0 "$pid" 2>/dev/null; then fail "Escape did not close the editor"; fi
wait "$pid" && rc=0 || rc=$?
pid=
[ "$rc" -eq 0 ] || fail "the editor exited with $rc"
echo "Escape closed the editor"

# ---- 2. no configuration file ----
rm "$tmp/Engine/config.ini"
printf 'previous start-up\r\n' >"$tmp/Log_File.txt"
cp "$tmp/Log_File.txt" "$tmp/log.before"
start_editor
wait_for 60 window_named '^tarvelon-editor$' || fail "no error box; stderr: $(cat "$tmp/stderr")"
box=$(window_named '^tarvelon-editor$')
grep -q "$tmp/bin/..//Engine/config.ini\|$tmp//Engine/config.ini" "$tmp/stderr" ||
  fail "the error does not name the missing file: $(cat "$tmp/stderr")"
echo "error: $(grep tarvelon-editor "$tmp/stderr")"
cmp -s "$tmp/Log_File.txt" "$tmp/log.before" || fail "the previous log was touched"

xdotool windowfocus --sync "$box"; xdotool key Return
wait_for 20 window_named '^Form1$' || fail "the window did not open after the error"
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^Tarvelon FPS' 2>/dev/null)" ] || fail "frames run"
cmp -s "$tmp/Log_File.txt" "$tmp/log.before" || fail "the previous log was touched"
echo "error box shown, log untouched, window open without frames"
