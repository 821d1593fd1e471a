#!/usr/bin/env bash
# Runs every benchmark of the release build and writes its results as Google
# Benchmark JSON, one file per program: into bench/baselines/ (the committed
# baselines of the machine they were made on) or the folder given.
#
#   scripts/bench-baselines.sh [OUT_DIR]
#
# The render benchmarks open a window renderer, so the run goes under
# xvfb-run when there is no display. Use a quiet machine; compare a later run
# with scripts/bench-compare.py BASELINE.json RUN.json.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-bench/baselines}
bin=build/release/bench
[ -d "$bin" ] || { echo "bench-baselines.sh: no $bin; build the release preset first" >&2; exit 1; }
mkdir -p "$out"
wrap=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then wrap=(xvfb-run -a -s "-screen 0 1080x1920x24"); fi
for b in "$bin"/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "=== $name"
  "${wrap[@]}" "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json >/dev/null
done
echo "written to $out"
