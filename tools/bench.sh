#!/usr/bin/env bash
# Builds the program and runs every timing program of bench/ in turn, each
# several times (Google Benchmark repetitions; the minimum and median are
# printed). The machine should be quiet; the timings are not tests.
# Usage: ./tools/bench.sh [Wiederholungen] [weitere Google-Benchmark-Argumente]
set -euo pipefail
cd "$(dirname "$0")/.."
WIEDERHOLUNGEN="${1:-5}"
shift || true
# With one repetition the library leaves the last size of a complexity
# series out of its table: two at least.
if [ "$WIEDERHOLUNGEN" -lt 2 ]; then WIEDERHOLUNGEN=2; fi
./tools/deps.sh
cmake --preset default
cmake --build --preset default --target ralvento-bench-datei ralvento-bench-symbol ralvento-bench-fahrstrasse ralvento-bench-stellwerk \
  ralvento-bench-takt ralvento-bench-meldeweg ralvento-bench-start ralvento-datei
echo "Kerne: $(nproc)"
# meldeweg runs the real driver on a pty against the simulator (about four
# seconds a repetition).
for programm in datei symbol fahrstrasse stellwerk takt meldeweg; do
  ./build/bin/ralvento-bench-$programm --benchmark_repetitions="$WIEDERHOLUNGEN" \
    --benchmark_report_aggregates_only=true "$@"
done
# The file tool on a diagram of 100,000 elements: read and write back.
ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
RALVENTO_BENCH_GLEISBILD="$ordner/gross.rgx" ./build/bin/ralvento-bench-datei --benchmark_filter=Speichern \
  --benchmark_min_time=0.01 > /dev/null
for _ in $(seq "$WIEDERHOLUNGEN"); do
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "ralvento-datei lesen+schreiben: %e s, Spitze %M KB" \
      ./build/bin/ralvento-datei "$ordner/gross.rgx" "$ordner/zurueck.rgx" > /dev/null
  else
    TIMEFORMAT="ralvento-datei lesen+schreiben: %R s"
    time ./build/bin/ralvento-datei "$ordner/gross.rgx" "$ordner/zurueck.rgx" > /dev/null
  fi
done
cmp "$ordner/gross.rgx" "$ordner/zurueck.rgx" && echo "ralvento-datei: Rückschrift gleich"
# The whole program started offscreen on a project of that diagram: time to
# the first picture, CPU time and peak memory.
printf '"gross.rgx","Gro\xdfanlage",1,"GleisBild"\r\n' > "$ordner/gross.rpx"
./build/bin/ralvento-bench-start "$WIEDERHOLUNGEN" "$ordner/gross.rpx"
