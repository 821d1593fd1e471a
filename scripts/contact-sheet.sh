#!/usr/bin/env bash
# A contact sheet of every stage's board: each stage started headless as
# `--stage L-S` and photographed on its 15th frame (the board whole, before the
# goal panel), labelled, fifteen to a row, one row per level.
#
#   scripts/contact-sheet.sh [OUT.png] [BUILD_DIR]
#
# Defaults: docs/screenshots/boards.png from build/release (whose gen_assets
# hold the stages compiled from content/stages). Needs ImageMagick's montage.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots/boards.png}
build=${2:-build/release}
game=$build/src/hexpop
[ -x "$game" ] || { echo "contact-sheet.sh: no $game; build it first" >&2; exit 1; }
command -v montage >/dev/null || { echo "contact-sheet.sh: montage (ImageMagick) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=$(ls content/stages/level_*.txt | wc -l)
shots=()
for l in $(seq 1 "$levels"); do
  for s in $(seq 1 15); do shots+=("$l-$s"); done
done
printf '%s\n' "${shots[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  '"$1" --headless --data-dir "$2/data-{}" --stage {} --frames 15 --screenshot "$2/{}.png" >/dev/null 2>&1' _ "$game" "$work"
args=()
for st in "${shots[@]}"; do
  [ -f "$work/$st.png" ] || { echo "contact-sheet.sh: stage $st drew nothing" >&2; exit 1; }
  args+=(-label "$st" "$work/$st.png")
done
mkdir -p "$(dirname "$out")"
montage "${args[@]}" -tile 15x -geometry 96x170+3+3 -pointsize 14 -background '#202028' -fill '#e0e0e0' "$work/sheet.png"
convert "$work/sheet.png" -colors 255 "PNG8:$out"  # a fifth of the size, the thumbnails as legible
echo "$out: ${#shots[@]} boards"
