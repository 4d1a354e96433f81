# Sourced first by the scripts that drive the editor's window, each called as
#   SCRIPT EDITOR_BINARY DATA_DIR [MAP_TOOL]
# (MAP_TOOL: tarvelon-map, beside the editor in a build when not given). Makes the
# program folder (program_folder.sh) with an empty levels/ in it and brings the
# window's helpers (editor_window.sh).
editor=$1
data=$2
maptool=${3:-$(dirname "$editor")/tarvelon-map}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

source "$(dirname "${BASH_SOURCE[0]}")/program_folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/editor_window.sh"
mkdir -p "$tmp/levels"

# A script that starts a second editor keeps the pid of the first in `first`;
# `trap cleanup_both EXIT` stops it too, however the script ends.
first=
cleanup_both() {
  [ -z "$first" ] || { kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; }
  cleanup
}
