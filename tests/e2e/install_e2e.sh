#!/usr/bin/env bash
# The editor as cmake --install lays it out, in a temporary prefix:
#   1. without a display, --version gives the project's version and --help the
#      options; a bad option value is refused with a message before any window;
#   2. the desktop entry passes desktop-file-validate; once update-mime-database and
#      update-desktop-database ran for the prefix, *.map files have the level type
#      and the editor's entry opens that type (what a file manager's double click asks);
#   3. the installed editor, given a level on its command line, opens it from its
#      installed data: Save As writes the same level back;
#   4. given a file that is no level, it shows File > Load's error box and goes on
#      with an empty level.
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
  share/icons/hicolor/256x256/apps/tarvelon-editor.png; do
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
start_editor "$tmp/work" small.map
save_as reopened
[ "$(dump "$tmp/levels/reopened.map")" = "$(dump "$tmp/work/small.map")" ] ||
  fail "the level saved differs from the one opened"
[ -s "$prefix/share/tarvelon-editor/Log_File.txt" ] || fail "no start-up log in the installed data"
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
