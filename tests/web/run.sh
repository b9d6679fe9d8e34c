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
# Most files run GRIDZ_WEB_JOBS (2) at a time, the longest first: a case spends most of its time
# waiting on a page, so two files keep a 2-core machine busy without pushing a step past its
# bounds. Two files run alone after them: the GPU's draws every frame twice at up to 1170x2532 and
# waits on the game's clock, and the tabs' hand the game lock from a closing tab to a new one,
# which a busy machine lets go late. The cases every engine runs (engine_cases.mjs) run in a file
# for each engine, so each engine has a whole file's time; WebKitGTK's window needs an X server.
# A test that hangs (a browser that never answers a call) fails after three minutes instead, and
# so does a file.
export GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" GRIDZ_WEB_DIR="$root/build/web"
export GRIDZ_WEB_SNAPSHOT="${GRIDZ_WEB_SNAPSHOT:-$root/build/web/web-phone.png}"
export GRIDZ_WEB_LANDSCAPE_SNAPSHOT="${GRIDZ_WEB_LANDSCAPE_SNAPSHOT:-}"
run_tests() { xvfb-run -a node --test --test-timeout=180000 "$@"; }
# Both runs run whatever the first finds, so one failure does not hide another.
failed=0
run_tests --test-concurrency="${GRIDZ_WEB_JOBS:-2}" \
  phone.test.mjs chromium.test.mjs webkit.test.mjs firefox.test.mjs offline.test.mjs screens.test.mjs \
  start.test.mjs worker.test.mjs \
  || failed=1
run_tests --test-concurrency=1 gpu.test.mjs tabs.test.mjs || failed=1
exit "$failed"
