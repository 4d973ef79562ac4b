#!/usr/bin/env bash
# Runs a random checker on new seeds for as long as one likes: random layouts
# and random operation or editing, every rule checked after every step. The
# tests run the same checkers on fixed seeds; this runs them on seeds they
# never saw. A finding prints its seed, its step, the steps before and the
# layout, and ends the run.
#
# Usage: ./tools/pruefer.sh <Prüfer> [Minuten] [erste Saat] [weitere]
#   stellwerk    the interlocking: routes, overlaps, flank protection,
#                releases, every path that switches a turnout (clicks in
#                every mode, the turnout keyboard, typed commands, macros),
#                disconnect and connect (also after commands the station
#                never answered), turnouts moved and reported by the
#                station itself, occupancy of blocks and behind
#                a start box, the route on released before a train that
#                runs towards its target signal, trains the program
#                sets moving and their start signals put to stop by
#                every path there is (the station, the keyboard, a mode,
#                a reconnect, a click) while the start is pending or the
#                train accelerates, trains braking at their target with
#                decoder momentum, route macros on the cells of slips and
#                three-way turnouts, "Neues Projekt" with signals at
#                proceed; judged from the wire: no locomotive step above
#                0 towards a start signal at stop, no turnout moved ahead
#                of a train that may still run; in every
#                third layout turnouts that share an address
#                (a seed again: RALVENTO_PRUEFER_SAAT=<Saat>
#                RALVENTO_PRUEFER_LAEUFE=1, with RALVENTO_PRUEFER_PROTOKOLL=1
#                every step and its commands)
#   bearbeitung  drawing, erasing, the clipboard, properties and undo; weitere:
#                the operations, comma-separated (zeichnen, loeschen, kopieren,
#                ausschneiden, bereich, einfuegen, verschieben, eigenschaft,
#                rueckgaengig, wiederholen); a seed again: Minuten 0
#   betrieb      the sample project in fully automatic operation on the
#                simulator's layout built from it, two hours of program time a
#                seed, the Märklin interface (even seeds, about five minutes)
#                and the Intellibox (odd seeds, about two minutes) in turn:
#                trains placed, STOP and GO and the rule edited at random,
#                and now and then an edge path (13 left for 8 or 10 right
#                after a route was set, STOP with switchings on their way
#                ended at the Intellibox itself, "Ausfahrt ist erfolgt" for
#                a train stopped under way, STOP right after a route was set
#                with a contact reporting during the stop and the question
#                at GO answered at random, then with a route whose commands
#                were dropped: the project opened again or a copy of it, or
#                a click on one of its turnouts in mode 10); a
#                seed again: Minuten 0
#   nothalt      between STOP and GO nothing that moves goes to the layout:
#                random layouts and operation against the command-station
#                simulator; every seed that broke the rule is printed with
#                its last steps
# Minuten defaults to 60; the first seed to one from the clock.
set -euo pipefail
cd "$(dirname "$0")/.."
PRUEFER="${1:-}"
MINUTEN="${2:-60}"
SAAT="${3:-$(( $(date +%s) % 1000000 * 1000 + 1000 ))}"
case "$PRUEFER" in
  stellwerk) PROGRAMM=tests_interlocking_asan; KLASSE=tst_Stellwerkspruefer ;;
  bearbeitung) PROGRAMM=tests_editor_asan; KLASSE=tst_Bearbeitungspruefer ;;
  betrieb) PROGRAMM=tests_automation; KLASSE=tst_Dauerbetrieb ;;
  nothalt) PROGRAMM=tests_automation; KLASSE="tst_NothaltPruefer dauerlauf" ;;
  *) echo "Aufruf: ./tools/pruefer.sh stellwerk|bearbeitung|betrieb|nothalt [Minuten] [erste Saat]" >&2; exit 2 ;;
esac
./tools/deps.sh
cmake --preset default > /dev/null
cmake --build --preset default --target "$PROGRAMM"
# The simulator tests load the driver plugins.
if [ "$PRUEFER" = nothalt ]; then cmake --build --preset default --target pellora tesmora; fi
export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES='qt.qpa.*=false'
# The test library ends a test function after five minutes unless told.
export QTEST_FUNCTION_TIMEOUT="$(awk -v m="$MINUTEN" 'BEGIN { printf "%d", (m * 60 + 900) * 1000 }')"
case "$PRUEFER" in
  stellwerk)
    export RALVENTO_PRUEFER_SAAT="$SAAT"
    export RALVENTO_PRUEFER_SEKUNDEN="$(awk -v m="$MINUTEN" 'BEGIN { printf "%d", m * 60 }')"
    ;;
  bearbeitung)
    export RALVENTO_PRUEFER_SAMEN="$SAAT"
    export RALVENTO_PRUEFER_MINUTEN="$MINUTEN"
    if [ -n "${4:-}" ]; then export RALVENTO_PRUEFER_ARTEN="$4"; fi
    ;;
  betrieb)
    export RALVENTO_PRUEFER_SAAT="$SAAT"
    export RALVENTO_PRUEFER_SEKUNDEN="$(awk -v m="$MINUTEN" 'BEGIN { printf "%d", m * 60 }')"
    ;;
  nothalt)
    export RALVENTO_PRUEFER_SAAT="$SAAT"
    export RALVENTO_PRUEFER_MINUTEN="$MINUTEN"
    ;;
esac
echo "Prüfer $PRUEFER: $MINUTEN Minuten ab Saat $SAAT"
# shellcheck disable=SC2086 # the class and, for nothalt, its test function
exec "./build/bin/$PROGRAMM" $KLASSE
