#!/usr/bin/env bash
# The play command installs the playing set only: what the window build needs, none of the
# testing toolchain; the test command installs that set and the testing set on top.
set -uo pipefail
root=$1
setup="$root/scripts/setup.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

play=$("$setup" --list play) || { echo "FAIL: setup.sh --list play"; exit 1; }
testing=$("$setup" --list test) || { echo "FAIL: setup.sh --list test"; exit 1; }
has() { grep -qxF "$2" <<<"$1"; }

# What building and running the window needs (compiler, CMake, SDL2, Xlib for the lost-display
# handler, SDL2_mixer, SQLite, pugixml, stb, the GL ES headers of the GPU renderer,
# nlohmann-json for the simulator's state), nothing more.
needed=(build-essential cmake libsdl2-dev libx11-dev libsdl2-mixer-dev libsqlite3-dev libpugixml-dev libstb-dev
        libgles-dev nlohmann-json3-dev)
for p in "${needed[@]}"; do has "$play" "$p" || fail "the playing set lacks $p"; done
while read -r p; do
  # Not through a pipe: grep -q leaving early would fail printf's write, and pipefail with it.
  has "$(printf '%s\n' "${needed[@]}")" "$p" || fail "the playing set holds $p, which the window build does not need"
done <<<"$play"
# Spelled out too, so that a new test tool cannot slip into the playing set by a rename.
for p in openjdk-17-jdk-headless default-jdk emscripten chromium clang-14 valgrind lame sox xvfb \
         imagemagick libgtest-dev libbenchmark-dev desktop-file-utils appstream lintian firefox-esr \
         webkit2gtk-driver; do
  has "$play" "$p" && fail "the playing set holds the testing tool $p"
done
for p in $play; do has "$testing" "$p" || fail "the test command does not install $p of the playing set"; done
for p in openjdk-17-jdk-headless emscripten chromium firefox-esr webkit2gtk-driver xvfb desktop-file-utils appstream lintian \
         libgtest-dev; do
  has "$testing" "$p" || fail "the testing set lacks $p"
done

grep -qE '^scripts/setup\.sh play$' "$root/scripts/play.sh" || fail "play.sh does not install the playing set"
grep -qE '^scripts/setup\.sh test$' "$root/scripts/test.sh" || fail "test.sh does not install the testing set"
"$setup" --list nonsense >/dev/null 2>&1 && fail "setup.sh accepts an unknown set"

[ "$failures" -eq 0 ] || exit 1
echo "ok: the playing set is $(echo $play)"
