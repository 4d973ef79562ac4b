#!/usr/bin/env bash
# Runs a random checker on new seeds for as long as one likes: random layouts,
# random operation, every rule checked after every step. The tests run the
# same checkers on fixed seeds; this runs them on seeds they never saw.
# A finding prints its seed, its step, the steps before and the layout; it
# runs again with RALVENTO_PRUEFER_SAAT=<seed> RALVENTO_PRUEFER_LAEUFE=1
# (RALVENTO_PRUEFER_PROTOKOLL=1 prints every step and its commands).
#
# Usage: ./tools/pruefer.sh [stellwerk] [Minuten] [erste Saat]
#   stellwerk  the interlocking: routes, overlaps, flank protection, releases
# Minuten defaults to 60; the first seed to one from the clock.
set -euo pipefail
cd "$(dirname "$0")/.."
PRUEFER="${1:-stellwerk}"
MINUTEN="${2:-60}"
SAAT="${3:-$(( $(date +%s) % 1000000 * 1000 + 1000 ))}"
case "$PRUEFER" in
  stellwerk) PROGRAMM=tests_interlocking_asan; KLASSE=tst_Stellwerkspruefer ;;
  *) echo "Unbekannter Prüfer: $PRUEFER (stellwerk)" >&2; exit 2 ;;
esac
./tools/deps.sh
cmake --preset default > /dev/null
cmake --build --preset default --target "$PROGRAMM"
echo "Prüfer $PRUEFER: $MINUTEN Minuten ab Saat $SAAT"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' \
  RALVENTO_PRUEFER_SAAT="$SAAT" RALVENTO_PRUEFER_SEKUNDEN="$(( MINUTEN * 60 ))" \
  "./build/bin/$PROGRAMM" "$KLASSE"
