#!/usr/bin/env bash
# Installs what playing needs, builds the game quietly and opens it in a desktop window. The
# arguments go to gridz (scripts/play.sh --help lists them). The simulator, gridz-sim, is built
# beside it in build/release/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
scripts/release_build.sh build/release gridz gridz-sim
exec build/release/bin/gridz "$@"
