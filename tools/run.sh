#!/usr/bin/env bash
# Installs what is missing, builds the release configuration, writes the sample
# data and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVG_TESTS=OFF
cmake --build build
if [ -x build/village ]; then
  if [ -x build/make_sample_data ]; then build/make_sample_data build/sample; fi
  cd build/sample 2>/dev/null || cd build
  exec ../village "$@"
else
  echo "The program has no window yet: this builds the libraries only."
fi
