#!/usr/bin/env bash
# Builds everything and runs every test with ctest; then builds the tests
# marked "// Testmarke: asan" under AddressSanitizer and runs them again.
# Fails when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -j "$(nproc)" "$@"

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
