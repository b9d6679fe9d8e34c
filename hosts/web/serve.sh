#!/usr/bin/env bash
# Builds the page, then serves build/web/ on this machine only: http://127.0.0.1:PORT/
#   hosts/web/serve.sh [PORT]        (default 8080)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
port="${1:-8080}"
case "$port" in ''|*[!0-9]*) echo "serve.sh: the port must be a number, got '$port'" >&2; exit 2 ;; esac
"$root/hosts/web/build.sh"
cat <<MSG
Serving on http://127.0.0.1:$port/ (this machine only; Ctrl+C stops it).

To play on a phone on the same network, serve on every address instead:
  cd "$root/build/web" && python3 -m http.server --bind 0.0.0.0 $port
and open http://<this machine's LAN address>:$port/ on the phone.
Warning: that shares build/web/ with everyone on the network, unencrypted; stop it when done.
MSG
cd "$root/build/web"
exec python3 -m http.server --bind 127.0.0.1 "$port"
