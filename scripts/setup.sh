#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: apt skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6 qt6-translations-l10n
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libboost-dev
  xvfb xauth openbox fonts-dejavu-core poppler-utils imagemagick
  python3 python3-openpyxl
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The embedded engine keeps its lock files here; every user of the machine who starts
# the program needs to create them, so the folder is open to all (sticky, like /tmp).
install -d /tmp/firebird
chmod 1777 /tmp/firebird
