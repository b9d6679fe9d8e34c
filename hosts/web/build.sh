#!/usr/bin/env bash
# Builds the game for the browser into build/web/: gridz.js, gridz.wasm, gridz_images.js (the
# image worker), gridz.data (the packed Resources) with its index gridz.data.json, and the page
# beside them, with its loading worker (load_worker.js).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/web"
# Debian's Emscripten finds its JavaScript modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
command -v emcmake >/dev/null || { echo "build.sh: emcmake not found (scripts/setup.sh installs emscripten)" >&2; exit 1; }
# A build folder made from another source tree (the page was once a project of its own) starts anew.
cache="$out/cmake/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$cache"; then rm -rf "$out/cmake"; fi
emcmake cmake -S "$root" --preset web -B "$out/cmake" >/dev/null
if ! cmake --build "$out/cmake" -j"$(nproc)" --target gridz >"$out/build.log" 2>&1; then
  grep -E "error" "$out/build.log" | head -40 >&2
  echo "build.sh: the build failed; the whole log is $out/build.log" >&2
  exit 1
fi
for file in gridz.wasm gridz_images.js gridz.data gridz.data.json; do cp "$out/cmake/hosts/web/$file" "$out/$file"; done
# The program's script runs nearly all of its functions while the game starts: the comment on its
# first line asks the browser (Chromium; others ignore it) to compile them all as the script
# streams in, off the page's main thread, instead of each on its first call. The page's own
# scripts carry the same comment.
{ echo "//# allFunctionsCalledOnLoad"; cat "$out/cmake/hosts/web/gridz.js"; } >"$out/gridz.js"
cp "$root"/hosts/web/page/* "$out/"
cat "$root/hosts/web/page/fetch_files.js" "$root/hosts/web/load_worker.js" >"$out/load_worker.js"
echo "built $out/index.html"
