#!/usr/bin/env bash
# Installs what is missing, builds, and opens the editor on the bundled data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh build -DTARVELON_TESTS=OFF -DTARVELON_BENCH=OFF
if [ -z "${DISPLAY:-}" ]; then
  echo "The editor needs an X display (DISPLAY is not set)." >&2
  echo "Without a screen, run it under a virtual one:  xvfb-run -a build/bin/tarvelon-editor" >&2
  exit 1
fi
exec build/bin/tarvelon-editor "$@"
