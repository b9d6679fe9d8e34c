#!/usr/bin/env bash
# Builds the game for playing, quietly: Release, the window and the simulator, none of the optional
# hosts, tests or benchmarks. Progress shows on one line; the whole log is kept in BUILD_DIR/build.log
# and named when the build fails. GRIDZ_JOBS sets the parallel jobs (default: every core).
#   scripts/release_build.sh BUILD_DIR [TARGET]...     (default targets: gridz gridz-sim)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: scripts/release_build.sh BUILD_DIR [TARGET]..." >&2; exit 2; }
build=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(gridz gridz-sim)
mkdir -p "$build"
log="$build/build.log"

# Keeps the percentage of the build's "[ NN%]" lines on one line of a terminal.
show_progress() {
  if [ ! -t 1 ]; then cat >/dev/null; return; fi
  local line
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then printf '\rbuilding gridz: %3s%%' "${BASH_REMATCH[1]}"; fi
  done
  printf '\r\033[K'
}

# A player's machine has no GoogleTest and no Google Benchmark (scripts/setup.sh play installs
# neither): they are hidden here too, so a build that still looked for one fails on every machine.
set +e
{
  cmake -S "$root" --preset release -B "$build" &&
  cmake --build "$build" -j"${GRIDZ_JOBS:-$(nproc)}" --target "${targets[@]}"
} 2>&1 | tee "$log" | show_progress
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  grep -E "error|Error" "$log" | head -n 20 >&2 || true
  echo "the build failed; the whole log is $log" >&2
  exit "$status"
fi
echo "built ${targets[*]} in $build"
