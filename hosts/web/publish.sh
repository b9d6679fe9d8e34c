#!/usr/bin/env bash
# Writes the built page (build/web/, made by build.sh) into DIR ready for any static HTTPS host:
# the page's files, each with precompressed .br and .gz beside it, the worker's cache named after
# this build (so a phone that played an older build drops its copy once this one is installed),
# and HEADERS.md, the headers to serve them with.
#   hosts/web/publish.sh DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
site="$root/build/web"
case "${1:-}" in
  '') echo "usage: hosts/web/publish.sh DIR" >&2; exit 2 ;;
  -*) echo "publish.sh: '$1' is not a folder name (usage: hosts/web/publish.sh DIR)" >&2; exit 2 ;;
esac
out="$1"
files=(index.html host.js tab_lock.js fetch_files.js loader.js load_worker.js sw.js gridz.js gridz.wasm gridz_images.js
       gridz.data gridz.data.json manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
for file in "${files[@]}"; do
  [ -f "$site/$file" ] || { echo "publish.sh: $site/$file is missing: run hosts/web/build.sh first" >&2; exit 1; }
done
mkdir -p "$out"
for file in "${files[@]}"; do cp "$site/$file" "$out/$file"; done
# The build's own name: a digest of every file but the worker itself.
version="$(cd "$out" && for file in "${files[@]}"; do [ "$file" = sw.js ] || cat "$file"; done | sha256sum | cut -c1-12)"
sed -i "s/^const CACHE = \"gridz-v1\";/const CACHE = \"gridz-$version\";/" "$out/sw.js"
grep -q "gridz-$version" "$out/sw.js" || { echo "publish.sh: could not name the worker's cache in sw.js" >&2; exit 1; }
node "$root/hosts/web/compress.mjs" "$out" "${files[@]}"
cp "$root/hosts/web/HEADERS.md" "$out/HEADERS.md"
echo "published build $version into $out"
