#!/usr/bin/env bash
# Installs what building needs, builds the game quietly in build/package with the package's install
# layout and makes the Debian package of its installed tree there:
# build/package/gridz_<version>-<revision>_<arch>.deb. Install it with
#   sudo apt install ./build/package/gridz_*.deb
#   scripts/package.sh [BUILD_DIR]      (default: build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/package}"
scripts/setup.sh play
scripts/release_build.sh --package "$build" gridz gridz-sim
rm -f "$build"/gridz_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) ||
  { tail -n 20 "$build/cpack.log" >&2; echo "packaging failed; the whole log is $build/cpack.log" >&2; exit 1; }
ls "$build"/gridz_*.deb
