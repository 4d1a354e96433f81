#!/usr/bin/env bash
# Every benchmark of the project in one go, then one table of the goals:
#   bench/run_all.sh [BUILD_DIR]      (default: build-bench; configured as a Release
#                                      build without tests if it is not one yet)
# Each figure is a ratio of two times measured in this same run; see bench/README.md.
# The full output of each benchmark is kept in BUILD_DIR/bench-logs/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVELON_TESTS=OFF
fi
build=$(cd "$build" && pwd)
echo "== building the benchmarks in $build"
cmake --build "$build" -j2 --target tarvelon-editor tarvelon-map bench_map make_bench_map \
  bench_devil_decode bench_music_cpu floor_frame bench_undo bench_overview bench_selection \
  bench_clipboard bench_recovery bench_backups bench_align bench_hover bench_handles \
  bench_objects_panel
cmake --build "$build" -j2 --target bench_map_render

logs="$build/bench-logs"
mkdir -p "$logs"
# run NAME COMMAND...: runs one benchmark, shows and keeps its output; a failure is
# reported in the table, not fatal.
run() {
  local name=$1; shift
  echo "== $name"
  if ! "$@" 2>&1 | tee "$logs/$name.log"; then
    echo "(benchmark $name failed; see $logs/$name.log)"
  fi
}
run map "$build/bin/bench_map"
run undo "$build/bin/bench_undo"
run frames "$root/bench/frame_bench.sh" "$build"
run music "$root/bench/music_cpu.sh" "$build"
run render env -u DISPLAY LIBGL_ALWAYS_SOFTWARE=1 "$build/bin/bench_map_render" \
  "$build/bin/tarvelon-map" "$build/bin/make_bench_map" "$root/data"
run autosave "$root/bench/autosave_bench.sh" "$build"
run overview env QT_QPA_PLATFORM=offscreen "$build/bin/bench_overview"
run clipboard env QT_QPA_PLATFORM=offscreen "$build/bin/bench_clipboard"
run objects_panel env QT_QPA_PLATFORM=offscreen "$build/bin/bench_objects_panel"
run recovery env QT_QPA_PLATFORM=offscreen "$build/bin/bench_recovery"
run backups env QT_QPA_PLATFORM=offscreen "$build/bin/bench_backups"
run selection xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
  "$build/bin/bench_selection"
run align xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
  "$build/bin/bench_align"
run hover xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
  "$build/bin/bench_hover"
run handles xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
  "$build/bin/bench_handles"

# result NAME: the value of "result NAME VALUE" in the logs (colour codes
# dropped), empty if none.
result() {
  cat "$logs"/*.log | sed 's/\x1b\[[0-9;]*m//g' | sed -n "s/^result $1 \([0-9.eE+-]*\)$/\1/p" | tail -1
}

echo
printf '%-40s %8s %12s %5s\n' figure value goal holds
# row FIGURE NAME COMPARISON GOAL UNIT [TOLERANCE]: the goal holds when the value
# is within it, or within GOAL + TOLERANCE for a figure judged with one.
row() {
  local figure=$1 value tolerance=${6:-0} goal="$3 $4$5"
  value=$(result "$2")
  [ "$tolerance" = 0 ] || goal="$goal ±$tolerance"
  if [ -z "$value" ]; then
    printf '%-40s %8s %12s %5s\n' "$figure" "-" "$goal" "no (not measured)"
    return
  fi
  awk -v f="$figure" -v v="$value" -v c="$3" -v g="$4" -v u="$5" -v t="$tolerance" -v shown="$goal" 'BEGIN {
    holds = (c == "<=") ? (v <= g + t) : (v < g + t)
    printf "%-40s %8.*f %12s %5s\n", f, (u == "%" ? 3 : 2), v, shown, holds ? "yes" : "no" }'
}
info() {  # info FIGURE NAME: a figure reported without a goal
  local value
  value=$(result "$2")
  if [ -z "$value" ]; then
    printf '%-40s %8s %12s %5s\n' "$1" "-" "-" "(not measured)"
  else
    awk -v f="$1" -v v="$value" 'BEGIN { printf "%-40s %8.1f %12s %5s\n", f, v, "-", "-" }'
  fi
}
row "File > Load / read into fresh memory" map_load "<=" 1 ""
row "map save / plain write" map_save "<=" 3 ""
row "resident memory per sprite / file bytes" sprite_memory "<=" 1.5 ""
row "tarvelon-map check / cat map" map_check "<=" 3 ""
row "tarvelon-map dump / cat JSON" map_dump "<=" 10 ""
row "tarvelon-map pack / cat JSON" map_pack "<=" 15 ""
row "dump peak memory / map size" map_dump_memory "<=" 2 ""
row "pack peak memory / map size" map_pack_memory "<=" 2 ""
row "row visit 1M / 1k objects" row_visit "<=" 1.2 ""
# Frame ratios are medians of 7 rounds on a shared machine: judged within 0.05.
row "frame editor / floor, 1M sprites" frame_editor_floor "<=" 1.15 "" 0.05
row "frame full level / camera rows" frame_full_rows "<=" 1.05 "" 0.05
row "frame select mode / place mode" frame_select_place "<=" 1.1 ""
row "frame editor / floor, 1600x1000, 16 rows" frame_large_view_floor "<=" 1.15 "" 0.05
row "frame whole 1M level in view / floor" frame_fit_level_floor "<=" 2 ""
row "resident after scrolling 1M zoomed out / loaded" scroll_memory_ratio "<=" 1.2 ""
row "idle frames/s over refresh rate" idle_fps_over_refresh "<=" 2 ""
row "idle frames/s over refresh, maximised" idle_maximized_fps_over_refresh "<=" 2 ""
info "idle CPU share, paced (%)" idle_cpu_paced
info "idle CPU share, unpaced (%)" idle_cpu_unpaced
row "rest CPU share, empty level (%)" rest_cpu_empty "<=" 2 "%"
row "rest CPU share, 1M level, Animate off (%)" rest_cpu_million_still "<=" 2 "%"
row "idle CPU share, window inactive (%)" rest_cpu_inactive "<=" 15 "%"
row "pointer move -> next frame / refresh" pointer_latency_over_refresh "<=" 1.5 ""
row "start-up 2,000 images / DevIL decode" startup_decode "<=" 2 ""
row "music thread CPU share (%)" music_cpu_percent "<" 1 "%"
row "render 20 units, 1M level / range only" render_range "<=" 1.2 ""
row "autosave: longest writing / other frame" autosave_stall "<=" 1.5 ""
row "delete+undo+redo / delete, 1M sprites" undo_delete "<=" 3 ""
row "undo / delete of all 1M sprites" undo_delete_all "<=" 2 ""
row "redo / delete of all 1M sprites" redo_delete_all "<=" 2 ""
row "resident after delete-all + undo / loaded, 1M" undo_memory "<=" 1.5 ""
row "undo / move of all 1M sprites" undo_move_all "<=" 2 ""
row "redo / move of all 1M sprites" redo_move_all "<=" 2 ""
row "undo / paste of all 1M sprites" undo_paste_all "<=" 2 ""
row "redo / paste of all 1M sprites" redo_paste_all "<=" 2 ""
row "undo / property of all 1M sprites" undo_property_all "<=" 2 ""
row "redo / property of all 1M sprites" redo_property_all "<=" 2 ""
row "undo / order of all 1M sprites" undo_order_all "<=" 2 ""
row "redo / order of all 1M sprites" redo_order_all "<=" 2 ""
row "overview jump 1M / 1k objects" overview_jump "<=" 1.2 ""
row "frame dragging 10,000 / none selected" selection_drag_frame "<=" 1.5 ""
row "band select of 10,000 / one frame" selection_band_frame "<=" 3 ""
row "frame hovering a crowd of 1,000 / idle frame" hover_crowd_frame "<=" 1.1 ""
row "undo of a 10,000-sprite move / move" undo_move_selection "<=" 2 ""
row "Align 100,000 chosen sprites / one frame" align_chosen "<=" 3 ""
row "frame scaling 10,000 by a handle / idle frame" handle_scale_frame "<=" 1.5 ""
row "copy + paste 10,000 sprites / 10,000 placements" clipboard_copy_paste "<=" 1 ""
row "objects panel filter, 1M sprites / frame" objects_panel_filter "<=" 20 ""
row "panel after an edit, filter on / off, 1M" objects_panel_edit_filtered "<=" 1.5 ""
row "panel rows after an edit / refilter, 1M" objects_panel_edit_refilter "<=" 0.25 ""
row "recovery scan, 10,000 junk / listing" recovery_scan_junk "<=" 3 ""
info "start-up added by 10,000 junk (ms)" recovery_junk_extra_ms
row "save + backup / save, 500,000 sprites" backups_save "<=" 3 ""
