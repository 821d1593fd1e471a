#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# HEXPOP_JOBS=N limits the build to N jobs at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${HEXPOP_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "play.sh: HEXPOP_JOBS must be a number of jobs, 1 or more, not '$jobs'" >&2; exit 2; }
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${jobs}" --target hexpop
exec build/release/src/hexpop "$@"
