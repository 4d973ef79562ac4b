#!/usr/bin/env bash
# Builds the program and runs every timing program of bench/ in turn, each
# several times (Google Benchmark repetitions; the minimum and median are
# printed). Then, on generated diagrams of both kinds – plain track, and a
# diagram as users draw it (turnouts, signals with contacts, contact tracks,
# texts, boxes, sidings, links; bench/modBenchAnlage.h) – of 10,000, 100,000
# and 1,000,000 elements: the file tool reading and writing the diagram back
# (time, peak memory, byte comparison), and the program started on a project
# of it (first picture, CPU, peak memory, symbol size changes, scrolling).
# The machine should be quiet; the timings are not tests.
# Usage: ./tools/bench.sh [Wiederholungen] [weitere Google-Benchmark-Argumente]
# RALVENTO_BENCH_GROESSEN="100000" limits the sizes of the generated diagrams.
set -euo pipefail
cd "$(dirname "$0")/.."
WIEDERHOLUNGEN="${1:-5}"
shift || true
# With one repetition the library leaves the last size of a complexity
# series out of its table: two at least.
if [ "$WIEDERHOLUNGEN" -lt 2 ]; then WIEDERHOLUNGEN=2; fi
GROESSEN="${RALVENTO_BENCH_GROESSEN:-10000 100000 1000000}"
./tools/deps.sh
cmake --preset default
cmake --build --preset default --target ralvento-bench-datei ralvento-bench-projekt ralvento-bench-symbol ralvento-bench-fahrstrasse ralvento-bench-stellwerk \
  ralvento-bench-takt ralvento-bench-meldeweg ralvento-bench-start ralvento-bench-anlage ralvento-datei
echo "Kerne: $(nproc)"
# meldeweg runs the real driver on a pty against the simulator (about four
# seconds a repetition).
for programm in datei projekt symbol fahrstrasse stellwerk takt meldeweg; do
  ./build/bin/ralvento-bench-$programm --benchmark_repetitions="$WIEDERHOLUNGEN" \
    --benchmark_report_aggregates_only=true "$@"
done

ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
for art in schlicht wirklich; do
  for elemente in $GROESSEN; do
    echo
    echo "== $art, $elemente Elemente =="
    ziel="$ordner/$art-$elemente"
    ./build/bin/ralvento-bench-anlage "$art" "$elemente" "$ziel" > /dev/null
    # The file tool: read and write back.
    for _ in $(seq "$WIEDERHOLUNGEN"); do
      if [ -x /usr/bin/time ]; then
        /usr/bin/time -f "ralvento-datei lesen+schreiben: %e s, CPU %U+%S s, Spitze %M KB" \
          ./build/bin/ralvento-datei "$ziel/gross.rgx" "$ziel/zurueck.rgx" > /dev/null
      else
        TIMEFORMAT="ralvento-datei lesen+schreiben: %R s"
        time ./build/bin/ralvento-datei "$ziel/gross.rgx" "$ziel/zurueck.rgx" > /dev/null
      fi
    done
    cmp "$ziel/gross.rgx" "$ziel/zurueck.rgx" && echo "ralvento-datei: Rückschrift gleich"
    # The whole program started offscreen on a project of the diagram.
    ./build/bin/ralvento-bench-start "$WIEDERHOLUNGEN" "$ziel/gross.rpx"
    rm -rf "$ziel"
  done
done
