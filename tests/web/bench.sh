#!/usr/bin/env bash
# Builds and publishes the page, serves it as the README serves it (hosts/web/serve.mjs:
# compressed copies, a real host's headers) on 127.0.0.1, prints the browser figures measured in
# headless Chromium at full speed and with the CPU throttled four times, each beside its target,
# and Lighthouse's four scores (mobile), and writes them all to docs/performance-web.md with the
# machine and the date. A benchmark, not a test: scripts/test.sh does not run it. Raw figures go
# to build/web/bench.json and build/web/lighthouse.json. Only Chromium can throttle its CPU, so
# the figures are Chromium's; the engines' behaviour is tested in all three by tests/web/run.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$root/hosts/web/build.sh" >/dev/null
site="$root/build/web-bench"
rm -rf "$site"
"$root/hosts/web/publish.sh" "$site" >/dev/null

cd "$here"
(cd lighthouse && if [ -f package-lock.json ]; then npm ci --no-audit --no-fund >/dev/null; else npm install --no-audit --no-fund >/dev/null; fi)
source "$here/serve_page.sh"
serve_page "$root/build/web/bench-server.log" "$site"
url="http://127.0.0.1:$port/index.html"

export CHROMIUM="${CHROMIUM:-$here/chromium.sh}"
figures="$(GRIDZ_WEB_URL="$url" GRIDZ_WEB_DIR="$site" GRIDZ_WEB_BENCH_JSON="$root/build/web/bench.json" node bench.mjs)"

flags="--headless=new --disable-gpu --no-first-run --disable-background-networking --disable-component-update --disable-sync"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
CHROME_PATH=/usr/bin/chromium lighthouse/node_modules/.bin/lighthouse "$url" --quiet --form-factor=mobile \
  --only-categories=performance,accessibility,best-practices,seo --chrome-flags="$flags" \
  --output=json --output-path="$root/build/web/lighthouse.json" >/dev/null
scores="$(node -e '
  const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const targets = { performance: 90, accessibility: 95, "best-practices": 100, seo: 95 };
  console.log("| Lighthouse (mobile) | score | target |\n|---|---|---|");
  for (const [id, target] of Object.entries(targets)) {
    const category = report.categories[id];
    console.log(`| ${category.title} | ${Math.round(category.score * 100)} | ${target} |`);
  }' "$root/build/web/lighthouse.json")"

machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
{
  echo "# The page's speed"
  echo
  echo "Written by \`tests/web/bench.sh\` on $(date -u +%Y-%m-%d) at commit $(git -C "$root" rev-parse --short HEAD)."
  echo "Machine: $machine."
  echo
  echo "Headless Chromium on a 390 by 844 touch screen at pixel ratio 3, the page published and"
  echo "served as the README serves it (\`hosts/web/serve.sh\`). \"CPU / 4\" is Chromium's"
  echo "CPU throttled four times (a phone-class core); only Chromium can throttle, so these are its"
  echo "figures. The WebGL here is SwiftShader, a CPU rasterizer, so a frame's time includes drawing that"
  echo "a phone's GPU does. Each load of the game's page is followed by one of the floor page, so"
  echo "the difference row reads the page's own start in the machine's state of the moment: this"
  echo "machine's speed drifts over a run, and the throttled floor with it."
  echo
  echo "$figures"
  echo
  echo "$scores"
} >"$root/docs/performance-web.md"
cat "$root/docs/performance-web.md"
