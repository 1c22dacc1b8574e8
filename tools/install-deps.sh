#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping what is there.
set -euo pipefail
pkgs=(cmake ninja-build g++ lld pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev
      libsdl2-dev libgl-dev libegl-dev zlib1g-dev libminizip-dev libpng-dev libjpeg-dev
      libstb-dev libpugixml-dev libvorbis-dev libogg-dev libx11-dev xvfb xauth libgl1-mesa-dri unicode-data
      fonts-dejavu-core)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A decimal-comma locale, so the test that number texts ignore the process locale really runs.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'install ok installed' ||
    { $sudo apt-get update; DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends locales; }
  $sudo sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi
