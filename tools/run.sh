#!/usr/bin/env bash
# Builds the program and its driver plugins and starts it.
# Usage: ./tools/run.sh [projekt.rpx]
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
cmake --preset default
cmake --build --preset default

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Keine grafische Anzeige gefunden (DISPLAY und WAYLAND_DISPLAY sind leer)." >&2
  echo "Ohne Bildschirm lässt sich Ralvento mit xvfb-run starten:" >&2
  echo "  xvfb-run -a ./tools/run.sh $*" >&2
  exit 1
fi

PROJEKT=()
if [ $# -gt 0 ]; then
  PROJEKT=("$(realpath -m "$1")")
fi
exec ./build/bin/ralvento "${PROJEKT[@]}"
