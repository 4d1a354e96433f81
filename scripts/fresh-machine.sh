#!/usr/bin/env bash
# Tries the README's commands as a newcomer would, on fresh minimal Debian 12 roots
# (debootstrap minbase bookworm, kept as a tarball so only the first run downloads
# it; the committed tree, git archive HEAD, goes to /root/tarvelon).
# Part "source", in the building root:
#   1. `bash scripts/test.sh`, as root;
#   2. `bash scripts/run.sh` under xvfb-run: once the editor has written its start-up
#      log, it must stay up for RUN_SECONDS seconds.
# Part "package":
#   3. `bash scripts/package.sh` in the building root;
#   4. in a second fresh root, `apt-get install ./tarvelon-editor_*.deb` must pull in
#      no development package (the packages it brought and their size are printed);
#      there `tarvelon-editor --version` and `tarvelon-map check` on the bundled sample
#      work, the editor started by a user under Xvfb stays up for PACKAGE_RUN_SECONDS
#      with its log in that user's state folder, `man tarvelon-map` shows the page,
#      and `apt-get purge` leaves no file of the package behind.
# Prints what each step took, then one line: which step failed and its first error,
# or that all work.
# Slow (it installs every package and builds from scratch): run it before changing
# the install list or the package and whenever they change, not on every CI run.
# Usage: scripts/fresh-machine.sh [all|source|package]   (as root; needs the Debian
#   package registry; default all)
# Environment: FRESH_MACHINE_CACHE (default ~/.cache/tarvelon-fresh-machine),
#   FRESH_MACHINE_MIRROR (default http://deb.debian.org/debian), RUN_SECONDS (60),
#   PACKAGE_RUN_SECONDS (20).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${FRESH_MACHINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelon-fresh-machine}
mirror=${FRESH_MACHINE_MIRROR:-http://deb.debian.org/debian}
run_seconds=${RUN_SECONDS:-60}
package_run_seconds=${PACKAGE_RUN_SECONDS:-20}
parts=${1:-all}
case $parts in all | source | package) ;; *) echo "usage: $0 [all|source|package]" >&2; exit 2 ;; esac
pristine=$cache/bookworm-minbase.tar.gz
machine=$cache/machine
desk=$cache/desk  # the second root: a designer's machine that only installs the package
logs=$cache/logs
tree=/root/tarvelon
started=$(date +%s)

[ "$(id -u)" -eq 0 ] || { echo "fresh machine: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
mkdir -p "$cache" "$logs"

# unmount_all: every mount below either root, deepest first.
unmount_all() {
  local m
  for m in $(awk -v a="$machine/" -v b="$desk/" 'index($2, a) == 1 || index($2, b) == 1 { print $2 }' \
    /proc/mounts | sort -r); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}
editor_job=
stop_editor_job() {
  if [ -n "$editor_job" ]; then kill -- -"$editor_job" 2>/dev/null || true; wait "$editor_job" 2>/dev/null || true; fi
  editor_job=
}
cleanup() {
  stop_editor_job
  unmount_all
}
trap cleanup EXIT

minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
elapsed() { minutes $(($(date +%s) - started)); }
# step_done TEXT: says TEXT and how long the step took since the previous one ended.
step_started=$started
step_done() {
  local now
  now=$(date +%s)
  echo "   $1 ($(minutes $((now - step_started))))"
  step_started=$now
}
# first_error LOG: the first line that reports an error; a line ending in ":" (CMake's
# "CMake Error at ...:", ctest's "The following tests FAILED:") takes the next one too.
first_error() {
  awk '
    found { if (NF) { sub(/^[ \t]+/, ""); print line " " $0; exit } else next }
    /CMake Error|[Ee]rror[: ]|ERROR|FAILED|[Ff]ailed|[Ff]atal|^E: |No such file|not found|Unable to locate/ {
      line = $0; sub(/^[ \t]+/, "", line)
      if (line ~ /:$/) { found = 1; next }
      print line; exit
    }
    NF { last = $0 }
    END { if (found) print line; else print "(no error line; last line: " last ")" }' "$1"
}
verdict() {  # verdict TEXT: the one line, then the exit
  echo "fresh machine ($(elapsed)): $1"
  echo "logs: $logs" >&2
  [ "$2" -eq 0 ] || exit "$2"
}

if [ ! -s "$pristine" ]; then
  command -v debootstrap >/dev/null || {
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
  }
  echo "== building a minimal Debian 12 root (once; kept in $pristine)"
  rm -rf --one-file-system "$cache/pristine"
  debootstrap --variant=minbase bookworm "$cache/pristine" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
    verdict "debootstrap failed: $(first_error "$logs/debootstrap.log")" 1
  tar -C "$cache/pristine" --numeric-owner -czf "$pristine.part" .
  mv "$pristine.part" "$pristine"
  rm -rf --one-file-system "$cache/pristine"
  step_done "minimal root made"
fi

# new_root DIR: a fresh copy of the minimal root in DIR, on the network, with the
# package downloads of earlier runs, /proc and /dev.
new_root() {
  local dir=$1 d
  echo "== unpacking a fresh machine in $dir"
  rm -rf --one-file-system "$dir"
  mkdir -p "$dir"
  tar -C "$dir" --numeric-owner -xpzf "$pristine"
  # What a machine on the network has: a resolver, and the distribution's update sources.
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\n%s\n' "$mirror" "$mirror" \
    "deb http://deb.debian.org/debian-security bookworm-security main" >"$dir/etc/apt/sources.list"
  # No init runs in a chroot: packages must not try to start services.
  printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
  chmod +x "$dir/usr/sbin/policy-rc.d"
  mount -t proc proc "$dir/proc"
  # Downloaded packages are kept between runs (only the download is saved, not the install).
  mkdir -p "$cache/apt-archives/partial"
  mount --bind "$cache/apt-archives" "$dir/var/cache/apt/archives"
  for d in /dev /dev/pts /dev/shm; do
    mkdir -p "$dir$d"
    mount --bind "$d" "$dir$d"
  done
}

# in_root DIR COMMAND: runs a shell command in DIR's root, in the tree, as a login on
# a clean machine would.
in_root() {
  chroot "$1" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd $tree && $2"
}
inside() { in_root "$machine" "$1"; }

unmount_all
new_root "$machine"
mkdir -p "$machine$tree"
git -C "$root" archive HEAD | tar -x -C "$machine$tree"
step_done "building root unpacked"

# ---- part "source": the two set-up commands ----
source_part() {
  echo "== bash scripts/test.sh (log: $logs/test.log)"
  if ! inside "bash scripts/test.sh" </dev/null >"$logs/test.log" 2>&1; then
    verdict "bash scripts/test.sh failed: $(first_error "$logs/test.log")" 1
  fi
  step_done "bash scripts/test.sh passed"

  echo "== bash scripts/run.sh under xvfb-run (log: $logs/run.log)"
  local log_file=$machine$tree/build/Log_File.txt s
  rm -f "$log_file"
  set -m  # the editor and its X server in a process group of their own, to end together
  inside "xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/run.sh" </dev/null >"$logs/run.log" 2>&1 &
  editor_job=$!
  set +m
  # run.sh builds first: wait for the start-up log, then for RUN_SECONDS more.
  for _ in $(seq 3600); do
    [ -s "$log_file" ] && break
    kill -0 "$editor_job" 2>/dev/null ||
      verdict "bash scripts/run.sh failed before the editor wrote its start-up log: $(first_error "$logs/run.log")" 1
    sleep 1
  done
  [ -s "$log_file" ] || verdict "bash scripts/run.sh: no start-up log (build/Log_File.txt) within an hour" 1
  for s in $(seq "$run_seconds"); do
    kill -0 "$editor_job" 2>/dev/null ||
      verdict "bash scripts/run.sh: the editor exited ${s} s after writing its log: $(first_error "$logs/run.log")" 1
    sleep 1
  done
  cp "$log_file" "$logs/Log_File.txt"
  stop_editor_job
  step_done "bash scripts/run.sh kept the editor up for $run_seconds s; it wrote build/Log_File.txt"
}

# ---- part "package": built here, installed on a second machine ----
# on_desk COMMAND: as root on the designer's machine.
on_desk() {
  chroot "$desk" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    /bin/bash -c "cd /root && $1"
}
# as_designer COMMAND: as the designer, an ordinary user, with a login's environment.
as_designer() {
  chroot "$desk" /usr/sbin/runuser -u designer -- /usr/bin/env -i HOME=/home/designer USER=designer \
    LOGNAME=designer TERM=dumb LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin \
    /bin/bash -c "cd /home/designer && $1"
}
# The packages installed on the desk, one a line, sorted.
installed_packages() { on_desk "dpkg-query -W -f='\${Package}\n' | sort"; }

package_part() {
  echo "== bash scripts/package.sh (log: $logs/package.log)"
  if ! inside "bash scripts/package.sh" </dev/null >"$logs/package.log" 2>&1; then
    verdict "bash scripts/package.sh failed: $(first_error "$logs/package.log")" 1
  fi
  local deb
  deb=$(cd "$machine$tree" && ls tarvelon-editor_*_amd64.deb)
  grep -E '^[EWI]: tarvelon-editor' "$logs/package.log" | sed 's/^/   lintian: /' || true
  step_done "bash scripts/package.sh built $deb"

  new_root "$desk"
  cp "$machine$tree/$deb" "$desk/root/"
  installed_packages >"$logs/desk-before.txt"
  # What it would bring without the recommended packages, which apt adds by default.
  on_desk "apt-get update -qq && apt-get install -s --no-install-recommends ./$deb" </dev/null \
    >"$logs/install-no-recommends.log" 2>&1 ||
    verdict "apt-get install -s --no-install-recommends ./$deb failed: $(first_error "$logs/install-no-recommends.log")" 1
  # New packages only: an "Inst" of one already there is an update.
  awk '$1 == "Inst" { print $2 }' "$logs/install-no-recommends.log" | sort |
    comm -13 "$logs/desk-before.txt" - | grep -vx tarvelon-editor >"$logs/needed.txt" || true
  echo "== apt-get install ./$deb (log: $logs/install.log)"
  on_desk "apt-get install -y ./$deb" </dev/null >"$logs/install.log" 2>&1 ||
    verdict "apt-get install ./$deb failed: $(first_error "$logs/install.log")" 1
  installed_packages >"$logs/desk-after.txt"
  comm -13 "$logs/desk-before.txt" "$logs/desk-after.txt" | grep -vx tarvelon-editor >"$logs/pulled-in.txt"
  local build_tools
  build_tools=$(grep -E -- '-dev$|^(gcc|g\+\+|cpp|cmake|ninja-build|make|clang)(-[0-9]+)?$' \
    "$logs/pulled-in.txt" | tr '\n' ' ' || true)
  [ -z "$build_tools" ] || verdict "apt-get install ./$deb pulled in build packages: $build_tools" 1
  # size LIST: the installed size of the packages in the file LIST.
  size() {
    on_desk "dpkg-query -W -f='\${Installed-Size}\n' $(tr '\n' ' ' <"$1")" |
      awk '{ kib += $1 } END { printf "%.0f MiB", kib / 1024 }'
  }
  local size
  size=$(size "$logs/pulled-in.txt")
  echo "   pulled in $(wc -l <"$logs/pulled-in.txt") packages, $size installed ($logs/pulled-in.txt):"
  fold -s -w 100 <<<"$(tr '\n' ' ' <"$logs/pulled-in.txt")" | sed 's/^/     /'
  grep -E '^After this operation' "$logs/install.log" | sed 's/^/   apt: /' || true
  echo "   of these, $(wc -l <"$logs/needed.txt") are needed without the recommended packages," \
    "$(size "$logs/needed.txt") ($logs/needed.txt):"
  fold -s -w 100 <<<"$(tr '\n' ' ' <"$logs/needed.txt")" | sed 's/^/     /'
  on_desk "dpkg -L tarvelon-editor" >"$logs/package-files.txt"
  step_done "apt-get install ./$deb"

  echo "== the installed programs (log: $logs/installed.log)"
  on_desk "useradd --create-home --shell /bin/bash designer" >"$logs/installed.log" 2>&1
  local version
  version=$(dpkg-deb --field "$desk/root/$deb" Version)
  [ "$(on_desk "tarvelon-editor --version")" = "tarvelon-editor $version" ] ||
    verdict "tarvelon-editor --version says '$(on_desk "tarvelon-editor --version" 2>&1)'" 1
  on_desk "tarvelon-map check /usr/share/tarvelon-editor/levels/demo.map" >"$logs/check.txt" 2>&1 ||
    verdict "tarvelon-map check on the sample level failed: $(cat "$logs/check.txt")" 1
  grep -qE '^sprites [1-9]' "$logs/check.txt" || verdict "tarvelon-map check read no sprites: $(cat "$logs/check.txt")" 1
  echo "   tarvelon-editor --version: $version; tarvelon-map check: $(tr '\n' ' ' <"$logs/check.txt")"
  # render draws on Mesa's surfaceless EGL: the drivers must have come with the package.
  as_designer "tarvelon-map render /usr/share/tarvelon-editor/levels/demo.map demo.png --px-per-unit 32" \
    >"$logs/render.txt" 2>&1 || verdict "tarvelon-map render failed: $(cat "$logs/render.txt")" 1
  echo "   tarvelon-map render drew the sample level ($(stat -c %s "$desk/home/designer/demo.png") bytes)"

  # What the checks need beyond the package: an X server for the editor, man for the
  # page, and the caches the package's files feed through dpkg's triggers.
  on_desk "apt-get install -y --no-install-recommends xvfb xauth man-db shared-mime-info desktop-file-utils" \
    </dev/null >>"$logs/installed.log" 2>&1 ||
    verdict "installing the checks' tools failed: $(first_error "$logs/installed.log")" 1
  [ -f "$desk/usr/share/mime/application/x-tarvelon-map.xml" ] ||
    verdict "the MIME cache does not know the level type after update-mime-database ran" 1
  grep -q 'application/x-tarvelon-map=tarvelon-editor.desktop' "$desk/usr/share/applications/mimeinfo.cache" ||
    verdict "the desktop cache does not open levels with the editor" 1

  local state_log=$desk/home/designer/.local/state/tarvelon-editor/Log_File.txt s
  set -m  # the editor and its X server in a process group of their own
  as_designer "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' tarvelon-editor" \
    </dev/null >"$logs/desk-editor.log" 2>&1 &
  editor_job=$!
  set +m
  for _ in $(seq 120); do
    [ -s "$state_log" ] && break
    kill -0 "$editor_job" 2>/dev/null ||
      verdict "the installed editor ended before writing its log: $(first_error "$logs/desk-editor.log")" 1
    sleep 1
  done
  [ -s "$state_log" ] || verdict "the installed editor wrote no log to ~/.local/state/tarvelon-editor within 2 minutes" 1
  for s in $(seq "$package_run_seconds"); do
    kill -0 "$editor_job" 2>/dev/null ||
      verdict "the installed editor exited ${s} s after writing its log: $(first_error "$logs/desk-editor.log")" 1
    sleep 1
  done
  cp "$state_log" "$logs/desk-Log_File.txt"
  stop_editor_job
  grep -q 'Davil' "$state_log" || verdict "the state folder's log lacks the start-up lines" 1
  [ ! -e "$desk/usr/share/tarvelon-editor/Log_File.txt" ] || verdict "the editor wrote a log into /usr/share" 1
  echo "   the editor stayed up $package_run_seconds s; its log is in ~/.local/state/tarvelon-editor/"

  as_designer "MANWIDTH=80 man -P cat tarvelon-map" >"$logs/man.txt" 2>&1 ||
    verdict "man tarvelon-map failed: $(head -1 "$logs/man.txt")" 1
  grep -q 'tarvelon-map - Tarvelon level files on the command line' "$logs/man.txt" ||
    verdict "man tarvelon-map shows another page: $(head -3 "$logs/man.txt")" 1
  echo "   man tarvelon-map shows the page"
  step_done "the installed copy works"

  echo "== apt-get purge tarvelon-editor"
  on_desk "apt-get purge -y tarvelon-editor" </dev/null >>"$logs/installed.log" 2>&1 ||
    verdict "apt-get purge failed: $(first_error "$logs/installed.log")" 1
  local left=() f
  while read -r f; do
    # Folders other packages share (/usr/share/icons ...) rightly stay.
    if [ -e "$desk$f" ] && { [ ! -d "$desk$f" ] || [[ $f == */tarvelon* ]]; }; then left+=("$f"); fi
  done <"$logs/package-files.txt"
  [ ! -e "$desk/usr/share/mime/application/x-tarvelon-map.xml" ] || left+=(/usr/share/mime/application/x-tarvelon-map.xml)
  ! grep -q 'tarvelon' "$desk/usr/share/applications/mimeinfo.cache" 2>/dev/null || left+=("the editor in mimeinfo.cache")
  [ ${#left[@]} -eq 0 ] || verdict "apt-get purge left: ${left[*]}" 1
  step_done "apt-get purge left no file of the package"
}

case $parts in
  all) source_part; package_part ;;
  source) source_part ;;
  package) package_part ;;
esac
verdict "all work ($parts): see the steps above" 0
