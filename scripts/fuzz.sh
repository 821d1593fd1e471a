#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, ASan, UBSan),
# seeds each target's corpus from the shipped files and runs every target
# for the given time, several at once. Prints one line of figures per target
# and exits non-zero when any target found a crash, a leak or a hang (the
# input is kept under OUT/findings/ and named in the output).
#
#   scripts/fuzz.sh [--seconds N] [--jobs J] [--out DIR] [--no-build] [TARGET...]
#
#   --seconds N   time per target (default 60)
#   --jobs J      targets run at once (default 4)
#   --out DIR     corpora, findings and logs (default build/fuzz-run); corpora
#                 are kept, so a later run goes on from where this one ended
#   TARGET        level_table board_asset tile_catalogue stage_source player_record
#                 legacy_data settings_store preferences remote_config
#                 native_messages input_script sprite_manifest stack_trace
#                 replay overlay_image overlay_sound (default: all)
#
# A finding reproduces with: build/fuzz/fuzz/fuzz_TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=60
jobs=4
out=build/fuzz-run
build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(level_table board_asset tile_catalogue stage_source player_record legacy_data settings_store preferences remote_config
     native_messages input_script sprite_manifest stack_trace replay overlay_image overlay_sound)
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz.sh: unknown target $t (targets: ${all[*]})" >&2; exit 2; }
done

bin=build/fuzz/fuzz
gen=build/fuzz/gen_assets
mkdir -p "$out"
out=$(cd "$out" && pwd)
if [ "$build" = 1 ]; then
  if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}"; } > "$out/build.log" 2>&1; then
    tail -30 "$out/build.log" >&2
    echo "fuzz.sh: the fuzz build failed (log $out/build.log)" >&2
    exit 1
  fi
fi

# The seeds of one target, copied into its corpus directory.
seed() {
  local t=$1 dir=$2
  case "$t" in
    level_table) cp "$gen/luban/outputData/game_tblevel" "$dir/" ;;
    board_asset) cp "$gen"/level/*.json "$dir/" ;;
    tile_catalogue) cp assets/tile_asset/*.json "$dir/" ;;
    stage_source)
      # Every stage of the shipped sources on its own (small inputs run
      # faster), and one whole level file.
      for f in content/stages/level_*.txt; do
        awk -v dir="$dir" -v base="$(basename "$f" .txt)" \
          '/^\[/ { n++ } n { print > (dir "/" base "_" n ".txt") }' "$f"
      done
      cp content/stages/level_01.txt "$dir/" ;;
    legacy_data) cp fuzz/seeds/player_record/* "$dir/" ;;
    sprite_manifest)
      # The fuzz build does not bake the art: a part of a baked manifest is
      # kept with the seeds, and a whole one is used when a build has one.
      cp fuzz/seeds/sprite_manifest/* "$dir/"
      for m in "$gen" build/release/gen_assets build/ci-release/gen_assets build/asan/gen_assets; do
        if [ -f "$m/sprites/manifest.json" ]; then cp "$m/sprites/manifest.json" "$dir/"; break; fi
      done ;;
    settings_store|preferences|remote_config) cp fuzz/seeds/"$t"/* "$dir/"; cp assets/config/*.json "$dir/" ;;
    *) cp fuzz/seeds/"$t"/* "$dir/" ;;
  esac
}

run() {
  local t=$1
  local corpus=$out/corpus/$t log=$out/logs/$t.log findings=$out/findings
  mkdir -p "$corpus" "$out/logs" "$findings" "$out/dicts"
  seed "$t" "$corpus"
  local dict=$out/dicts/$t.dict
  : > "$dict"
  case "$t" in
    level_table|stage_source|stack_trace|overlay_image|overlay_sound) ;;
    *) cat fuzz/dicts/json.dict >> "$dict" ;;
  esac
  [ -f fuzz/dicts/$t.dict ] && cat fuzz/dicts/$t.dict >> "$dict"
  local opts=(-max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2560
              -artifact_prefix="$findings/$t-" -max_len=16384)
  [ -s "$dict" ] && opts+=(-dict="$dict")
  local status=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy "$root/$bin/fuzz_$t" "${opts[@]}" "$corpus" > "$log" 2>&1 &
  local pid=$!
  wait "$pid" || status=$?
  # The target's data directory (see fuzz/fuzz_support.hpp), which a run
  # ended by a finding or a signal leaves behind.
  rm -rf "/dev/shm/hexpop-fuzz-$pid" "${TMPDIR:-/tmp}/hexpop-fuzz-$pid"
  local execs cov ft files bytes
  execs=$(LC_ALL=C sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -aoE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -aoE 'ft: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(du -sb "$corpus" | cut -f1)
  local verdict=ok
  if [ "$status" != 0 ]; then
    local unit
    unit=$(sed -n 's/.*Test unit written to //p' "$log" | tail -1)
    verdict="FOUND ${unit:-a failure with no input kept} (log $log)"
  fi
  printf '%-16s %6ss  execs %-10s cov %-6s ft %-7s corpus %5s files %9s bytes  %s\n' \
    "$t" "$seconds" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$files" "$bytes" "$verdict" | tee -a "$out/summary.txt"
  echo "$status" > "$out/status/$t"
}

echo "fuzzing ${#targets[@]} target(s), ${seconds}s each, ${jobs} at once; corpora in $out/corpus" >&2
rm -rf "$out/status"
mkdir -p "$out/status"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$t" &
done
wait
failed=0
for t in "${targets[@]}"; do
  [ "$(cat "$out/status/$t" 2>/dev/null)" = 0 ] || failed=1
done
exit $failed
