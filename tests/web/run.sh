#!/usr/bin/env bash
# Builds the browser version, serves it on 127.0.0.1 on a free port, runs the end-to-end test in
# headless Chromium, and stops the server.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$root/hosts/web/build.sh"

cd "$here"
if [ -f package-lock.json ]; then npm ci --no-audit --no-fund >/dev/null; else npm install --no-audit --no-fund >/dev/null; fi

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')"
python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web" "$port" >"$root/build/web/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
# Bounded wait for the server to answer.
for _ in $(seq 1 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html', timeout=1)" 2>/dev/null && break
  sleep 0.1
done

export CHROMIUM="${CHROMIUM:-$here/chromium.sh}"  # WebGL on SwiftShader without a console warning
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" \
GRIDZ_WEB_SNAPSHOT="${GRIDZ_WEB_SNAPSHOT:-$root/build/web/web-phone.png}" \
  node --test phone.test.mjs
GRIDZ_WEB_DIR="$root/build/web" node --test offline.test.mjs
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" node --test gpu.test.mjs
GRIDZ_WEB_URL="http://127.0.0.1:$port/index.html" GRIDZ_WEB_LANDSCAPE_SNAPSHOT="${GRIDZ_WEB_LANDSCAPE_SNAPSHOT:-}" node --test screens.test.mjs
