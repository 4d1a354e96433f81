#!/usr/bin/env bash
# Tries the README's two commands as a newcomer would, on a fresh minimal Debian 12:
#   1. builds a minbase bookworm root with debootstrap (kept as a tarball, so only the
#      first run downloads it), unpacks a copy and puts the committed tree (git archive
#      HEAD) in /root/tarvelon;
#   2. runs `bash scripts/test.sh` inside it, as root;
#   3. runs `bash scripts/run.sh` under xvfb-run and, once the editor has written its
#      start-up log, checks that it stays up for RUN_SECONDS seconds.
# Prints one line: which command failed and its first error, or that both work.
# Slow (it installs every package and builds from scratch): run it before changing
# the install list and whenever it changes, not on every CI run.
# Usage: scripts/fresh-machine.sh            (as root; needs the Debian package registry)
# Environment: FRESH_MACHINE_CACHE (default ~/.cache/tarvelon-fresh-machine),
#   FRESH_MACHINE_MIRROR (default http://deb.debian.org/debian), RUN_SECONDS (60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${FRESH_MACHINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelon-fresh-machine}
mirror=${FRESH_MACHINE_MIRROR:-http://deb.debian.org/debian}
run_seconds=${RUN_SECONDS:-60}
pristine=$cache/bookworm-minbase.tar.gz
machine=$cache/machine
logs=$cache/logs
tree=/root/tarvelon
started=$(date +%s)

[ "$(id -u)" -eq 0 ] || { echo "fresh machine: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
mkdir -p "$cache" "$logs"

# unmount_all: every mount below the machine, deepest first.
unmount_all() {
  local m
  for m in $(awk -v r="$machine" 'index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}
editor_job=
cleanup() {
  if [ -n "$editor_job" ]; then kill -- -"$editor_job" 2>/dev/null || true; wait "$editor_job" 2>/dev/null || true; fi
  unmount_all
}
trap cleanup EXIT

elapsed() { local s=$(($(date +%s) - started)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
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
fi

echo "== unpacking a fresh machine in $machine"
unmount_all
rm -rf --one-file-system "$machine"
mkdir -p "$machine"
tar -C "$machine" --numeric-owner -xpzf "$pristine"
# What a machine on the network has: a resolver, and the distribution's update sources.
cp -L /etc/resolv.conf "$machine/etc/resolv.conf"
cat >"$machine/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
# No init runs in a chroot: packages must not try to start services.
printf '#!/bin/sh\nexit 101\n' >"$machine/usr/sbin/policy-rc.d"
chmod +x "$machine/usr/sbin/policy-rc.d"
mkdir -p "$machine$tree"
git -C "$root" archive HEAD | tar -x -C "$machine$tree"
mount -t proc proc "$machine/proc"
# Downloaded packages are kept between runs (only the download is saved, not the install).
mkdir -p "$cache/apt-archives/partial"
mount --bind "$cache/apt-archives" "$machine/var/cache/apt/archives"
for d in /dev /dev/pts /dev/shm; do
  mkdir -p "$machine$d"
  mount --bind "$d" "$machine$d"
done

# inside COMMAND: runs a shell command in the tree, as a login on a clean machine would.
inside() {
  chroot "$machine" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd $tree && $1"
}

echo "== bash scripts/test.sh (log: $logs/test.log)"
if ! inside "bash scripts/test.sh" </dev/null >"$logs/test.log" 2>&1; then
  verdict "bash scripts/test.sh failed: $(first_error "$logs/test.log")" 1
fi
echo "   passed after $(elapsed)"

echo "== bash scripts/run.sh under xvfb-run (log: $logs/run.log)"
log_file=$machine$tree/build/Log_File.txt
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
verdict "both work: bash scripts/test.sh passed; bash scripts/run.sh kept the editor up for $run_seconds s and it wrote build/Log_File.txt" 0
