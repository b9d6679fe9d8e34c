#!/usr/bin/env bash
# Builds the game for the browser into build/web/: gridz.js, gridz.wasm, gridz.data (the preloaded
# Resources) and the page beside them.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/web"
# Debian's Emscripten finds its JavaScript modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
command -v emcmake >/dev/null || { echo "build.sh: emcmake not found (scripts/setup.sh installs emscripten)" >&2; exit 1; }
emcmake cmake -S "$root/hosts/web" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/cmake" -j"$(nproc)" --target gridz
for file in gridz.js gridz.wasm gridz.data; do cp "$out/cmake/$file" "$out/$file"; done
cp "$root"/hosts/web/page/* "$out/"
echo "built $out/index.html"
