#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# an optimised build and an AddressSanitizer + UndefinedBehaviorSanitizer build,
# both with warnings as errors; then every fuzz target for a few seconds from
# its seeds (build/fuzz-ci keeps the corpora for the next run).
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
echo "=== fuzz: every reader of outside data, a few seconds each"
FUZZ_BUILD_JOBS="${jobs}" scripts/fuzz.sh --seconds 5 --jobs "${jobs}" --out build/fuzz-ci
