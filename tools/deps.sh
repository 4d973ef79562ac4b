#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those missing.
set -euo pipefail

PAKETE=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6serialport6
  qt6-qpa-plugins libqt6svg6 fonts-dejavu-core
  libgl-dev
  libbenchmark-dev
  qt6-translations-l10n
  poppler-utils
)

FEHLEND=()
for p in "${PAKETE[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    FEHLEND+=("$p")
  fi
done

if [ ${#FEHLEND[@]} -eq 0 ]; then
  exit 0
fi

echo "Installiere fehlende Pakete: ${FEHLEND[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "Fehlende Pakete und weder root noch sudo: ${FEHLEND[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${FEHLEND[@]}"
