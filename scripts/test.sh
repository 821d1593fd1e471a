#!/usr/bin/env bash
# Installs what is missing, checks that the C++ is formatted as .clang-format
# says (scripts/check-format.sh), then builds and runs the whole test suite twice:
# an optimised build and an AddressSanitizer + UndefinedBehaviorSanitizer build,
# both with warnings as errors; then every fuzz target for a few seconds from
# its seeds (build/fuzz-ci keeps the corpora for the next run; the fuzz build
# needs clang). HEXPOP_JOBS=N limits the build jobs, the tests run at once and
# the fuzz targets run at once to N (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${HEXPOP_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "test.sh: HEXPOP_JOBS must be a number of jobs, 1 or more, not '$jobs'" >&2; exit 2; }
scripts/install-deps.sh
echo "=== format"
scripts/check-format.sh
for preset in release asan; do
  echo "=== ${preset}: configure and build"
  cmake --preset "ci-${preset}" >/dev/null
  cmake --build --preset "ci-${preset}" -j "${jobs}"
  echo "=== ${preset}: tests"
  ctest --preset "ci-${preset}" -j "${jobs}"
done
echo "=== fuzz: every reader of outside data, a few seconds each"
FUZZ_BUILD_JOBS="${jobs}" scripts/fuzz.sh --seconds 5 --jobs "${jobs}" --out build/fuzz-ci
