#!/usr/bin/env bash
# Runs the random edit-and-undo checker of the diagram editor
# (tests/editor/tst_Bearbeitungspruefer.cpp) with new seeds, one after the
# other, for as long as one likes. It stops at the first seed that fails
# and prints that seed with its last steps; otherwise it prints the seeds,
# steps and time every hundred seeds and at the end.
# Usage: ./tools/bearbeitungspruefer.sh [Minuten] [erster Samen] [Arten]
#   Minuten      running time, default 10 (fractions allowed)
#   erster Samen default: from the clock, so each run tries new seeds
#   Arten        the operations, comma-separated (default all): zeichnen,
#                loeschen, kopieren, ausschneiden, bereich, einfuegen,
#                verschieben, eigenschaft, rueckgaengig, wiederholen
# A failing seed runs again alone with: ./tools/bearbeitungspruefer.sh 0 <Samen>
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTEN="${1:-10}"
SAMEN="${2:-$(( $(date +%s) % 1000000000 ))}"
./tools/deps.sh
cmake --preset default > /dev/null
cmake --build --preset default --target tests_editor_asan
export QT_QPA_PLATFORM=offscreen
export RALVENTO_PRUEFER_MINUTEN="$MINUTEN"
export RALVENTO_PRUEFER_SAMEN="$SAMEN"
if [ -n "${3:-}" ]; then export RALVENTO_PRUEFER_ARTEN="$3"; fi
# The test library ends a test function after five minutes unless told.
export QTEST_FUNCTION_TIMEOUT="$(awk -v m="$MINUTEN" 'BEGIN { printf "%d", (m * 60 + 900) * 1000 }')"
echo "Bearbeitungsprüfer: ab Samen $SAMEN für $MINUTEN Minuten"
exec ./build/bin/tests_editor_asan tst_Bearbeitungspruefer
