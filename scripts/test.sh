#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# an optimised build and an AddressSanitizer + UndefinedBehaviorSanitizer build,
# both with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for preset in release asan; do
  echo "=== ${preset}: configure and build"
  cmake --preset "ci-${preset}" >/dev/null
  cmake --build --preset "ci-${preset}" -j "${jobs}"
  echo "=== ${preset}: tests"
  ctest --preset "ci-${preset}" -j "${jobs}"
done
