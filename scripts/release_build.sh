#!/usr/bin/env bash
# Builds the game for playing, quietly: Release with the distribution's hardening flags (fortify,
# stack protector, relro, bindnow; PIE is the compiler's default), the window and the simulator,
# none of the optional hosts, tests or benchmarks. Progress shows on one line; the whole log is kept
# in BUILD_DIR/build.log and named when the build fails. GRIDZ_JOBS sets the parallel jobs (default:
# every core). --package configures the install layout of the Debian package (programs in games/).
#   scripts/release_build.sh [--package] BUILD_DIR [TARGET]...   (default targets: gridz gridz-sim)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
layout=plain
if [ "${1:-}" = "--package" ]; then layout=debian; shift; fi
[ $# -ge 1 ] || { echo "usage: scripts/release_build.sh [--package] BUILD_DIR [TARGET]..." >&2; exit 2; }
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

# The flags Debian builds its packages with (dpkg-dev comes with build-essential).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { (cd "$root" && dpkg-buildflags --get "$1"); }
cflags="$(flags CPPFLAGS) $(flags CFLAGS)"
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags="$(flags LDFLAGS)"

# A player's machine has no GoogleTest and no Google Benchmark (scripts/setup.sh play installs
# neither): they are hidden here too, so a build that still looked for one fails on every machine.
set +e
{
  cmake -S "$root" --preset release -B "$build" \
    -DGRIDZ_INSTALL_LAYOUT="$layout" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" &&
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
