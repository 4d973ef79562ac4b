#!/usr/bin/env bash
# Builds everything and runs every test with ctest; then builds the tests
# marked "// Testmarke: asan" under AddressSanitizer and runs them again.
# Fails when a test fails. CTEST_PARALLEL_LEVEL (default: all cores) limits
# how many tests run at once, CMAKE_BUILD_PARALLEL_LEVEL the build.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# No test may write into the sample project or the test files of the
# repository: they work on copies.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  veraendert="$(git status --porcelain -- beispiele tests/daten)"
  if [ -n "$veraendert" ]; then
    echo "Tests haben Dateien des Quellbaums verändert:" >&2
    echo "$veraendert" >&2
    exit 1
  fi
fi
