#!/usr/bin/env bash
# Lets the monkey (hexpop --headless --monkey) loose on the game, run after
# run on one data directory, until the runs add up to the given game time: a
# run ends when its time is up or when the monkey quits the game (a confirmed
# quit dialog, Esc where nothing answers it), and the next one starts where
# the player left off. Prints each run's summary and the totals; exits
# non-zero on the first run that fails (the watchdog found the game stuck or
# hung, a sanitizer found an error, a save failed), keeping its trace.
#
#   scripts/monkey.sh [--hexpop PATH] [--seconds TOTAL] [--run-seconds S] [--seed N] [--dir DIR]
#
#   --hexpop PATH     the program (default build/release/src/hexpop)
#   --seconds TOTAL   game seconds over all runs (default 600)
#   --run-seconds S   the longest run (default 300)
#   --seed N          seed of the first run; run k uses N + k - 1 (default 1)
#   --dir DIR         data directory and traces (default: a new one under /dev/shm or /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."

hexpop=build/release/src/hexpop
total=600
run=300
seed=1
dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --hexpop) hexpop=$2; shift 2 ;;
    --seconds) total=$2; shift 2 ;;
    --run-seconds) run=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "monkey.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$dir" ]; then
  base=/tmp
  [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
  dir=$(mktemp -d "$base/hexpop-monkey.XXXXXX")
fi
rm -rf "$dir"
mkdir -p "$dir/data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY=

played=0   # game seconds so far, in frames (60 a second)
runs=0
events=0
scenes=""
panels=""
start=$(date +%s.%N)
while [ "$played" -lt $((total * 60)) ]; do
  runs=$((runs + 1))
  s=$((seed + runs - 1))
  left=$(( (total * 60 - played + 59) / 60 ))
  len=$(( left < run ? left : run ))
  status=0
  "$hexpop" --headless --data-dir "$dir/data" --seed "$s" --monkey "$len" --trace "$dir/trace-$runs.jsonl" \
    > "$dir/run-$runs.log" 2>&1 || status=$?
  summary=$(grep '^monkey: ' "$dir/run-$runs.log" | tail -1 || true)
  echo "run $runs (seed $s): ${summary:-no summary} [exit $status]"
  if [ "$status" != 0 ] || [ -z "$summary" ]; then
    echo "monkey.sh: run $runs failed; its output:" >&2
    grep -v '^ *$' "$dir/run-$runs.log" | tail -20 >&2
    echo "monkey.sh: trace and data kept in $dir" >&2
    exit 1
  fi
  secs=$(sed -n 's/.* over \([0-9.]*\) s;.*/\1/p' <<< "$summary")
  frames=$(awk -v s="$secs" 'BEGIN { printf "%d", s * 60 + 0.5 }')
  [ "$frames" -lt 1 ] && frames=1
  played=$((played + frames))
  events=$((events + $(sed -n 's/^monkey: \([0-9]*\) events.*/\1/p' <<< "$summary")))
  scenes="$scenes, $(sed -n 's/.*; scenes \([^;]*\);.*/\1/p' <<< "$summary")"
  panels="$panels, $(sed -n 's/.*; panels \([^;]*\);.*/\1/p' <<< "$summary")"
done
wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
list() { tr ',' '\n' <<< "$1" | sed 's/^ *//' | grep -v '^$\|^none$' | sort -u | paste -sd, - | sed 's/,/, /g'; }
echo "monkey total: $runs runs, $events events, $(awk -v f="$played" 'BEGIN { printf "%.1f", f / 60 }') s of game time in ${wall} s;" \
  "scenes: $(list "$scenes"); panels: $(list "$panels")"
rm -rf "$dir"
