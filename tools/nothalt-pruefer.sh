#!/usr/bin/env bash
# Runs the checker of "between STOP and GO nothing that moves goes to the
# layout" with new seeds: random layouts and random operation against the
# command-station simulator, for as many minutes as given (default 30).
# RALVENTO_PRUEFER_SAAT gives the first seed (default: drawn from the clock).
# Prints the seeds, steps and time, and every seed that broke the rule with
# its last steps; fails when one did.
#
#     ./tools/nothalt-pruefer.sh [minuten]
set -euo pipefail
cd "$(dirname "$0")/.."
minuten="${1:-30}"
cmake --preset default >/dev/null
cmake --build --preset default --target tests_automation pellora tesmora
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QT_LOGGING_RULES="qt.qpa.*=false"
export RALVENTO_PRUEFER_MINUTEN="$minuten"
# The test program's own watchdog ends a test function after its timeout.
export QTEST_FUNCTION_TIMEOUT=$(( (${minuten%.*} + 10) * 60000 ))
exec ./build/bin/tests_automation tst_NothaltPruefer dauerlauf
