#!/usr/bin/env bash
# Checks that the C++ sources are formatted as .clang-format says (Debian's
# clang-format 14); with --fix, formats them in place instead.
#
#   scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${CLANG_FORMAT:-clang-format}
command -v "$tool" >/dev/null || { echo "check-format.sh: $tool is needed (Debian package clang-format)" >&2; exit 1; }
mapfile -t files < <(git ls-files -- 'engine/*.cpp' 'engine/*.hpp' 'src/*.cpp' 'src/*.hpp' 'tools/*.cpp' \
  'tools/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' 'bench/*.hpp' 'fuzz/*.cpp' 'fuzz/*.hpp')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 "$tool" -i
  echo "formatted ${#files[@]} files"
  exit 0
fi
# One process a file, so the names of the files that differ come out whole.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$1" --dry-run -Werror "$2" 2>/dev/null || echo "$2"' _ "$tool" {} | sort)
if [ ${#bad[@]} -gt 0 ]; then
  printf '  %s\n' "${bad[@]}" >&2
  echo "check-format.sh: ${#bad[@]} files are not formatted as .clang-format says (scripts/check-format.sh --fix formats them)" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
