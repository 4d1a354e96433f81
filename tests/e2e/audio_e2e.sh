#!/usr/bin/env bash
# The real editor plays the bundled music: started from a temporary program folder
# with SDL's disk driver, it writes what it plays to a file; after Escape closes it,
# that file must hold sound, and the first second of bm.ogg as sox decodes it.
# Usage: audio_e2e.sh EDITOR_BINARY DATA_DIR
set -euo pipefail
editor=$1
data=$2

source "$(dirname "$0")/program_folder.sh"


export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/played.raw"
"$tmp/bin/tarvelon-editor" >"$tmp/stdout" 2>"$tmp/stderr" &
pid=$!

deadline=$((SECONDS + 60))
until xdotool search --onlyvisible --name '^Tarvelon FPS' >/dev/null 2>&1; do
  [ $SECONDS -lt $deadline ] || fail "the editor window did not appear; stderr: $(cat "$tmp/stderr")"
  kill -0 "$pid" 2>/dev/null || fail "the editor ended early; stderr: $(cat "$tmp/stderr")"
  sleep 0.2
done
sleep 3  # music plays

# Escape closes the editor, whose shutdown closes the output and so flushes the file.
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape
deadline=$((SECONDS + 20))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "Escape did not close the editor"
  sleep 0.2
done
wait "$pid" || true
pid=

raw=(-t raw -r 44100 -e signed -b 16 -c 2 -L)
[ -s "$tmp/played.raw" ] || fail "nothing was written by the disk driver"
rms=$(sox "${raw[@]}" "$tmp/played.raw" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
echo "played $(stat -c %s "$tmp/played.raw") bytes, RMS amplitude $rms"
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the editor played silence"

# The output, from its first sound, starts with bm.ogg's first second.
sox "$data/qirel_resurs/sound/bm.ogg" "${raw[@]}" "$tmp/first.raw" trim 0 1
# first_sound FILE: byte offset of the first frame holding a non-zero byte.
first_sound() {
  local at
  at=$( (cmp "$1" /dev/zero 2>/dev/null || true) | awk '{ sub(",", "", $5); print $5 - 1 }')
  echo $((at - at % 4))
}
offset=$(($(first_sound "$tmp/played.raw") - $(first_sound "$tmp/first.raw")))
cmp -n "$(stat -c %s "$tmp/first.raw")" -i "$offset:0" "$tmp/played.raw" "$tmp/first.raw" \
  || fail "the played sound is not bm.ogg from its start"
echo "the first second of bm.ogg was played exactly"
