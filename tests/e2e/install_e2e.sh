#!/usr/bin/env bash
# The editor as cmake --install lays it out, in a temporary prefix:
#   1. without a display, --version gives the project's version and --help the
#      options; a bad option value is refused with a message before any window;
#   2. the desktop entry passes desktop-file-validate; once update-mime-database and
#      update-desktop-database ran for the prefix, *.map files have the level type
#      and the editor's entry opens that type (what a file manager's double click asks);
#   3. the installed editor, given a level on its command line, opens it from its
#      installed data: Save As writes the same level back; its log goes to the
#      state folder, never into the installed data, even where that is writable;
#   4. given a file that is no level, it shows File > Load's error box and goes on
#      with an empty level;
#   5. with its data folder read-only (a packaged copy), it writes the same start-up
#      log to $XDG_STATE_HOME/tarvelon-editor/ instead;
#   6. the manual pages are installed gzipped and name every option of the editor's
#      --help and every command and option of the map tool's usage.
# Usage: install_e2e.sh BUILD_DIR DATA_DIR VERSION
set -euo pipefail
build=$1
data=$2
version=$3
editor=$build/bin/tarvelon-editor
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

source "$(dirname "$0")/program_folder.sh"
source "$(dirname "$0")/editor_window.sh"

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || fail "cmake --install: $(cat "$tmp/install.log")"
program=$prefix/bin/tarvelon-editor
maptool=$prefix/bin/tarvelon-map
for f in bin/tarvelon-editor bin/tarvelon-map bin/tarvelon-map-render \
  share/tarvelon-editor/Engine/config.ini share/tarvelon-editor/qirel_resurs/sky/g.jpg \
  share/applications/tarvelon-editor.desktop share/mime/packages/tarvelon-map.xml \
  share/icons/hicolor/256x256/apps/tarvelon-editor.png \
  share/man/man1/tarvelon-editor.1.gz share/man/man1/tarvelon-map.1.gz \
  share/man/man1/tarvelon-map-render.1.gz \
  share/doc/tarvelon-editor/copyright share/doc/tarvelon-editor/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
echo "installed into $prefix"

# ---- 1. the command line, no display needed ----
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
[ "$(no_display --version)" = "tarvelon-editor $version" ] || fail "--version says '$(no_display --version)'"
help=$(no_display --help) || fail "--help failed"
grep -q -- '--bench-frames <N>' <<<"$help" || fail "--help lacks the options: $help"
refused=$(no_display --bench-frames abc 2>&1) && fail "--bench-frames abc was taken"
grep -q "'abc'" <<<"$refused" || fail "the refusal does not name the value: $refused"
echo "--version, --help and a refused value: $refused"

# ---- 2. desktop entry, MIME type, the type's handler ----
desktop-file-validate "$prefix/share/applications/tarvelon-editor.desktop" ||
  fail "desktop-file-validate rejects the entry"
# The prefix named as a data folder, as a desktop would for it (else a warning).
XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime" || fail "update-mime-database rejects the MIME package"
grep -qx '50:application/x-tarvelon-map:\*\.map' "$prefix/share/mime/globs2" ||
  fail "no *.map glob for the level type: $(cat "$prefix/share/mime/globs2")"
update-desktop-database "$prefix/share/applications"
grep -qx 'application/x-tarvelon-map=tarvelon-editor.desktop;' \
  "$prefix/share/applications/mimeinfo.cache" ||
  fail "the entry does not open levels: $(cat "$prefix/share/applications/mimeinfo.cache")"
echo "entry valid, *.map is application/x-tarvelon-map, opened by tarvelon-editor.desktop"

# ---- 3. a level on the command line ----
# The installed editor reads only its installed data: the program folder's copy goes.
rm -rf "$tmp/Engine" "$tmp/qirel_resurs"
mkdir -p "$tmp/work"
jq '{sprites: .sprites[:2], generators: .generators[:1], guns: .guns[:1]}' \
  "$data/levels/demo.json" >"$tmp/small.json"
"$maptool" pack "$tmp/small.json" "$tmp/work/small.map"
# An installed copy keeps its log in the user's state folder even where it could
# write its data folder (its owner, root): the package's folder holds only its files.
export XDG_STATE_HOME=$tmp/state-writable
start_editor "$tmp/work" small.map
save_as reopened
[ "$(dump "$tmp/levels/reopened.map")" = "$(dump "$tmp/work/small.map")" ] ||
  fail "the level saved differs from the one opened"
installed_log=$prefix/share/tarvelon-editor/Log_File.txt
[ ! -e "$installed_log" ] || fail "the editor wrote its log into the installed data folder"
[ -s "$XDG_STATE_HOME/tarvelon-editor/Log_File.txt" ] ||
  fail "no start-up log in the state folder of a writable install"
mv "$XDG_STATE_HOME/tarvelon-editor/Log_File.txt" "$tmp/writable-data.log"
stop_editor
echo "the level given on the command line opened and saved back the same"

# ---- 4. a file that is no level ----
printf 'no level\n' >"$tmp/work/notes.map"
start_editor "$tmp/work" notes.map
wait_for 30 window_named '^tarvelon-editor$' || fail "no error box for a file that is no level"
box=$(window_named '^tarvelon-editor$')
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for 20 bash -c "! xdotool search --onlyvisible --name '^tarvelon-editor\$' | grep -q ." ||
  fail "the error box stayed open"
running || fail "the editor ended after the error"
focus_window
save_as after_error
[ "$(dump "$tmp/levels/after_error.map" | jq '[.sprites, .generators, .guns | length] | add')" -eq 0 ] ||
  fail "the level after the error is not empty: $(dump "$tmp/levels/after_error.map")"
stop_editor
echo "a file that is no level: the error box, then an empty level"

# ---- 5. a read-only data folder: the log goes to the user's state folder ----
# The messages of a log, without their time stamps (25 characters: the stamp and --).
messages() { cut -c26- "$1"; }
export XDG_STATE_HOME=$tmp/state
rm -f "$installed_log"  # the one of the start above
read_only=$prefix/share/tarvelon-editor
if [ "$(id -u)" -ne 0 ]; then
  chmod -R a-w "$read_only"
  # Writable again before the temporary folder goes, whatever ends the script.
  trap 'chmod -R u+w "$read_only"; cleanup' EXIT
  program=$prefix/bin/tarvelon-editor
elif unshare -m true 2>/dev/null; then
  # Root may write anywhere: the folder is mounted read-only for the editor alone.
  program=$tmp/read-only-editor
  cat >"$program" <<'EOF'
#!/bin/bash
exec unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
  sh "$READ_ONLY" "$EDITOR_PROGRAM" "$@"
EOF
  chmod +x "$program"
  export READ_ONLY=$read_only EDITOR_PROGRAM=$prefix/bin/tarvelon-editor
else
  program=
fi
if [ -n "$program" ]; then
  start_editor "$tmp/work"
  stop_editor
  chmod -R u+w "$read_only"
  state_log=$XDG_STATE_HOME/tarvelon-editor/Log_File.txt
  [ -s "$state_log" ] || fail "no start-up log in the state folder: $(ls -R "$tmp/state" 2>&1)"
  [ ! -e "$installed_log" ] || fail "the editor wrote its log into the read-only data folder"
  [ "$(messages "$state_log")" = "$(messages "$tmp/writable-data.log")" ] ||
    fail "the state folder's log differs: $(messages "$state_log" | iconv -f CP1251 -t UTF-8)"
  echo "a read-only data folder: the same start-up log in \$XDG_STATE_HOME/tarvelon-editor/"
else
  echo "a read-only data folder: not tried (root without mount namespaces)"
fi

# ---- 6. the manual pages ----
# A page's text with roff's escaped hyphens as plain ones.
page() { gzip -dc "$prefix/share/man/man1/$1.1.gz" | sed 's/\\-/-/g'; }
editor_page=$(page tarvelon-editor)
for option in $(no_display --help | grep -oE '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
  grep -q -- "$option" <<<"$editor_page" || fail "man tarvelon-editor lacks $option"
done
map_page=$(page tarvelon-map)
commands=$("$maptool" 2>&1 | grep -oE 'tarvelon-map [a-z]+' | cut -d' ' -f2 | awk '!seen[$0]++') || true
[ -n "$commands" ] || fail "the map tool printed no usage"
for command in $commands; do
  grep -qE "^\.SS $command( |\$)" <<<"$map_page" ||
    fail "man tarvelon-map has no subsection for the command $command (man/tarvelon-map.1.in)"
done
for option in $("$maptool" 2>&1 | grep -oE -- '--[a-z-]+' | sort -u); do
  grep -q -- "$option" <<<"$map_page" || fail "man tarvelon-map lacks $option"
done
echo "manual pages: every --help option and every map command ($(echo $commands)) with its options"
