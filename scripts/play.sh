#!/usr/bin/env bash
# Installs what is needed, builds the game and opens it in a desktop window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGRIDZ_TESTS=OFF -DGRIDZ_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target gridz
exec build/release/bin/gridz "$@"
