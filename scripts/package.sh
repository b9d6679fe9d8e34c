#!/usr/bin/env bash
# Installs what building needs, builds the game quietly in build/release and makes the Debian
# package of its installed tree there: build/release/gridz_<version>_<arch>.deb. Install it with
#   sudo apt install ./build/release/gridz_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
scripts/release_build.sh build/release gridz gridz-sim
(cd build/release && cpack -G DEB >cpack.log 2>&1) ||
  { tail -n 20 build/release/cpack.log >&2; echo "packaging failed; the whole log is build/release/cpack.log" >&2; exit 1; }
ls build/release/gridz_*.deb
