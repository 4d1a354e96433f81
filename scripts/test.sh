#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless:
#   1. the whole project, tests under Xvfb (windows, OpenGL by Mesa) with SDL's dummy audio;
#   2. the pure core again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Between the builds and the tests, the install list is checked against every header,
# CMake file, library and program the builds and the scripts used.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

bash scripts/build.sh build
bash scripts/build.sh build-asan -DTARVELON_CORE_ONLY=ON -DTARVELON_SANITIZE=ON -DTARVELON_BENCH=OFF
python3 scripts/check-install-list.py build build-asan

export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j 2
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build --output-on-failure -j 2
