#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the programs run from another folder and find the
# installed resources; the desktop entry, the metainfo and the icons are there and valid; the
# version agrees everywhere it is written.
set -uo pipefail
build=$1
version=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$root/tests/support/wait_until.sh"
prefix="$work/prefix"
app=com.corvane.gridz

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { echo "FAIL: cmake --install: $(tail -5 "$work/install.log")"; exit 1; }

mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset GRIDZ_RESOURCES
[ "$("$prefix/bin/gridz" --version)" = "gridz $version" ] || fail "gridz --version: $("$prefix/bin/gridz" --version 2>&1)"
[ "$("$prefix/bin/gridz-sim" --version)" = "gridz-sim $version" ] || fail "gridz-sim --version"
state=$(printf 'wait 1\nstate\n' | "$prefix/bin/gridz-sim" --clock 1700000000.5 2>"$work/sim.err")
grep -q '"tray":\[{"slot":1' <<<"$state" || fail "the installed gridz-sim did not play: $(cat "$work/sim.err")"
# The installed window program starts on the installed resources (SDL's window-less driver).
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$prefix/bin/gridz" --data "$work/data" >/dev/null 2>"$work/gridz.err" &
pid=$!
wait_until "$wait_bound" test -s "$work/data/settings.db" || true
kill -TERM $pid 2>/dev/null
wait $pid || fail "the installed gridz exited with $?: $(cat "$work/gridz.err")"
[ -s "$work/data/settings.db" ] || fail "the installed gridz did not start: $(cat "$work/gridz.err")"
cd "$root"

[ -f "$prefix/share/gridz/Resources/res/all_image.plist" ] || fail "no resources in share/gridz/Resources"
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" >"$work/as.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/as.log")"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
done
[ -f "$prefix/share/man/man6/gridz.6" ] || fail "no man page gridz.6"
grep -q "\"gridz $version\"" "$prefix/share/man/man6/gridz.6" || fail "the man page names another version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" || fail "the metainfo names another version"
grep -qE "^## $version - " "$root/CHANGELOG.md" || fail "CHANGELOG.md has no entry for $version"

# The icons are made again byte for byte from the artwork.
"$root/packaging/make_icons.sh" "$work/icons" >/dev/null
for size in 16 24 32 48 64 128 256 512; do
  cmp -s "$work/icons/$size.png" "$root/packaging/icons/$size.png" ||
    fail "packaging/icons/$size.png differs from what packaging/make_icons.sh makes"
done

[ "$failures" -eq 0 ] || exit 1
echo "ok: installed tree runs from another folder; desktop entry, metainfo, icons and man page valid; version $version"
