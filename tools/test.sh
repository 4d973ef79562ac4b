#!/usr/bin/env bash
# Builds everything and runs every test with ctest. Fails when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -j "$(nproc)" "$@"
