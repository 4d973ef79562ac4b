#!/usr/bin/env bash
# Builds everything and runs every test with ctest; then builds the tests
# marked "// Testmarke: asan" under AddressSanitizer and runs them again.
# Fails when a test fails. CTEST_PARALLEL_LEVEL limits how many tests run at
# once, CMAKE_BUILD_PARALLEL_LEVEL the build.
# By default the tests run at four times the cores (at most 16), the
# AddressSanitizer tests at twice (at most 8): most of their time they wait
# for their simulated layouts, which move on with the program clock, not
# with the machine's load (tests/hilfe/Stationstakt.h), so their verdicts
# do not depend on how many run beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
kerne="$(nproc)"
tests="$((4 * kerne))"; [ "$tests" -gt 16 ] && tests=16
asantests="$((2 * kerne))"; [ "$asantests" -gt 8 ] && asantests=8
./tools/deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -j "${CTEST_PARALLEL_LEVEL:-$tests}" "$@"

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "${CTEST_PARALLEL_LEVEL:-$asantests}"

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
