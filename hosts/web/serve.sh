#!/usr/bin/env bash
# Builds the page, publishes it into build/web-site/ (publish.sh: precompressed files, a versioned
# worker cache) and serves that on this machine only, with the headers a real host would send
# (HEADERS.md): http://127.0.0.1:PORT/
#   hosts/web/serve.sh [PORT]        (default 8080)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
port="${1:-8080}"
case "$port" in ''|*[!0-9]*) echo "serve.sh: the port must be a number, got '$port'" >&2; exit 2 ;; esac
command -v node >/dev/null || { echo "serve.sh: node not found (the server is a Node.js script)" >&2; exit 1; }
"$root/hosts/web/build.sh"
site="$root/build/web-site"
rm -rf "$site"
"$root/hosts/web/publish.sh" "$site"
cat <<MSG
Serving on http://127.0.0.1:$port/ (this machine only; Ctrl+C stops it).

Offline play and "Add to Home Screen" need a secure context: HTTPS, or localhost on the device
itself. To give an Android phone the page as localhost, plug it in over USB with debugging on and
run "adb reverse tcp:$port tcp:$port", then open http://localhost:$port/ on the phone. For any
phone, publish to an HTTPS host: hosts/web/publish.sh DIR writes the folder (see DIR/HEADERS.md).
MSG
exec node "$root/hosts/web/serve.mjs" "$site" "$port"
