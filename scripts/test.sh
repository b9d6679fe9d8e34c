#!/usr/bin/env bash
# Installs what is needed, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test: unit, scenario, store, simulator, JVM and desktop-window tests through ctest,
# then the thread-sanitizer and fuzz runs, then the phone-browser test in headless Chromium, then
# the Release build of the window alone with its install tree and Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake --preset asan >/dev/null
cmake --build build/asan -j"$jobs"

echo "== tests"
ctest --test-dir build/asan --output-on-failure -j"$jobs" -LE browser

if [ -x scripts/reliability.sh ]; then
  echo "== thread sanitizer and fuzzers"
  scripts/reliability.sh
fi

echo "== phone browser"
ctest --test-dir build/asan --output-on-failure -L browser --no-tests=error

echo "== install and package"
tests/install/run.sh
