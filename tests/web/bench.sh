#!/usr/bin/env bash
# Builds the browser version, serves it on 127.0.0.1 on a free port and prints the browser figures
# (drag frame, first game frame, compressed download sizes) measured in headless Chromium. A
# benchmark, not a test: scripts/test.sh does not run it. Raw figures go to build/web/bench.json.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$root/hosts/web/build.sh" >/dev/null

cd "$here"
source "$here/serve_page.sh"
serve_page "$root/build/web/bench-server.log"

GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" GRIDZ_WEB_DIR="$root/build/web" \
GRIDZ_WEB_BENCH_JSON="$root/build/web/bench.json" \
  node bench.mjs
