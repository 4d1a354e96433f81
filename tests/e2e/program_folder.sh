# Sourced by the end-to-end scripts: a temporary program folder holding a copy of
# the editor (in bin/) and the bundled data, removed on exit together with any
# editor still running ($pid), plus the small helpers every script waits with.
# Needs: $editor, $data.
[ -n "${DISPLAY:-}" ] || { echo "SKIP: needs an X display (run under xvfb-run)"; exit 77; }

tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
# fail MESSAGE: the editor's stderr (when a script captured it in $tmp/stderr) helps.
fail() {
  echo "FAIL: $*" >&2
  [ -f "$tmp/stderr" ] && sed 's/^/  editor: /' "$tmp/stderr" >&2
  exit 1
}

# The user's data folder (recovery entries) is the test's own.
export XDG_DATA_HOME=$tmp/data-home
# The editor's settings (the recent levels) stay in the temporary folder too.
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$tmp/bin"
cp "$editor" "$tmp/bin/tarvelon-editor"
cp -r "$data/." "$tmp/"

# wait_for SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds; gives
# up early when the editor started as $pid has ended.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
}
window_named() { xdotool search --onlyvisible --name "$1" | head -1 | grep .; }
