#!/usr/bin/env bash
# Builds the browser version, serves it on 127.0.0.1 on a free port, runs the end-to-end tests in
# headless Chromium and the cases every engine runs in Chromium, Firefox ESR and WebKitGTK, and
# stops the server.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$root/hosts/web/build.sh"

cd "$here"
source "$here/serve_page.sh"
serve_page "$root/build/web/server.log"

export CHROMIUM="${CHROMIUM:-$here/chromium.sh}"  # WebGL on SwiftShader without a console warning
# A test that hangs (a browser that never answers a call) fails after three minutes instead.
run_tests() { node --test --test-timeout=180000 "$@"; }
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" \
GRIDZ_WEB_SNAPSHOT="${GRIDZ_WEB_SNAPSHOT:-$root/build/web/web-phone.png}" \
  run_tests phone.test.mjs
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" run_tests tabs.test.mjs
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" run_tests keys.test.mjs
GRIDZ_WEB_DIR="$root/build/web" run_tests offline.test.mjs worker.test.mjs start.test.mjs
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" run_tests gpu.test.mjs
# The cases every engine runs: Chromium, Firefox ESR and WebKitGTK (whose window needs an X server).
GRIDZ_WEB_DIR="$root/build/web" xvfb-run -a node --test --test-timeout=180000 engines.test.mjs
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" GRIDZ_WEB_LANDSCAPE_SNAPSHOT="${GRIDZ_WEB_LANDSCAPE_SNAPSHOT:-}" run_tests screens.test.mjs
