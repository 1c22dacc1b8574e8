#!/usr/bin/env bash
# Builds the release benchmarks and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVG_TESTS=OFF -DVG_BENCH=ON
cmake --build build-bench
for b in build-bench/*_bench; do [ -x "$b" ] && "$b"; done
