# Sourced by run.sh and bench.sh: installs the test's npm packages, serves build/web on 127.0.0.1
# on a free port (in $port, until the sourcing script exits) and waits, bounded, for it to answer.
# Needs $here (tests/web), $root (the repository) and the server's log file as $1. With a folder as
# $2, that folder (made by hosts/web/publish.sh) is served by hosts/web/serve.mjs, as a host would.
serve_page() {
  (cd "$here" && if [ -f package-lock.json ]; then npm ci --no-audit --no-fund >/dev/null; else npm install --no-audit --no-fund >/dev/null; fi)
  port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')"
  if [ -n "${2:-}" ]; then
    node "$root/hosts/web/serve.mjs" "$2" "$port" >"$1" 2>&1 &
  else
    python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web" "$port" >"$1" 2>&1 &
  fi
  server=$!
  trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
  # Bounded by wall time (20 s), not by a count of tries: a loaded machine only answers later.
  local start=$SECONDS
  until python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html', timeout=1)" 2>/dev/null; do
    ((SECONDS - start < 20)) || { echo "FAIL: the page server did not answer on 127.0.0.1:$port in 20 s: $(cat "$1")"; return 1; }
    sleep 0.1
  done
}
