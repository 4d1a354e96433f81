#!/usr/bin/env bash
# Takes docs/screenshot.png: the real editor under Xvfb with the sample level
# loaded through File > Load and a sprite from the list under the cursor.
#   tools/screenshot.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$root/docs/screenshot.png}

if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$build" "$out"
fi

export SDL_AUDIODRIVER=dummy
"$build/bin/tarvelon-editor" >/dev/null 2>&1 &
pid=$!
trap 'kill -9 $pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name '^Tarvelon FPS' 2>/dev/null | head -1) && [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "${wid:-}" ] || { echo "the editor did not open" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
menu_h=$((HEIGHT - 635 - 20))   # the 861 x 635 client area: menu bar above, status bar below
at() { xdotool mousemove $((X + $1)) $((Y + menu_h + $2)); sleep 0.3; }

at 15 $((-menu_h / 2)); xdotool click 1; sleep 0.3
xdotool key Down Return; sleep 1                      # File > Load
xdotool type --delay 10 "$build/levels/demo.map"; xdotool key Return; sleep 1
at 603 81; xdotool click 1                            # the "Спрайты" tab
at $((581 + 40)) $((90 + 116)); xdotool click 1       # the list's filter box ...
xdotool type --delay 10 planet; sleep 0.3
at $((581 + 40)) $((90 + 140)); xdotool click 1       # ... and the first planet it shows
at 800 404; xdotool click --repeat 3 1               # the size typed beside its bar ...
xdotool type --delay 10 0.35; xdotool key Return      # ... a small planet
at 430 300; sleep 2                                   # its preview under the cursor
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$out"
echo "wrote $out"
