#!/usr/bin/env bash
# `cmake --install` into a temporary prefix (the plain layout): the programs run from another
# folder and find the installed resources; the desktop entry, the metainfo and the icons are there
# and valid; the manual pages say what --help says; the metainfo's screenshots are the README's
# snapshots and its releases are CHANGELOG.md's; the version agrees everywhere it is written.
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
released=$(sed -nE "s/^## $version - ([0-9-]+)$/\1/p" "$root/CHANGELOG.md")
for program in gridz gridz-sim; do
  python3 "$root/tests/install/help_and_page_test.py" "$prefix/bin/$program" "$prefix/share/man/man6/$program.6.gz" ||
    failures=$((failures + 1))
  zcat "$prefix/share/man/man6/$program.6.gz" | grep -q "^\.TH .* \"$released\" \"$program $version\"" ||
    fail "$program.6 names another version or day than CHANGELOG.md's $version - $released"
done
metainfo="$prefix/share/metainfo/$app.metainfo.xml"
# The releases are CHANGELOG.md's, newest first, with their dates.
releases=$(grep -oE '<release version="[^"]*" date="[^"]*"' "$metainfo" | sed -E 's/.*version="([^"]*)" date="([^"]*)"/\1 \2/')
changelog=$(sed -nE 's/^## ([0-9.]+) - ([0-9-]+)$/\1 \2/p' "$root/CHANGELOG.md")
[ -n "$releases" ] && [ "$releases" = "$changelog" ] || fail "the metainfo's releases ($releases) are not CHANGELOG.md's ($changelog)"
# Each screenshot is a snapshot of docs/snapshots, published under the homepage, and has a caption.
homepage=$(sed -nE 's#.*<url type="homepage">([^<]*)</url>.*#\1#p' "$metainfo")
[ -n "$homepage" ] || fail "the metainfo has no homepage"
shots=$(grep -oE '<image>[^<]*</image>' "$metainfo" | sed -E 's#</?image>##g')
[ -n "$shots" ] || fail "the metainfo has no screenshots"
for shot in $shots; do
  [[ $shot == "$homepage/snapshots/"* ]] || fail "screenshot $shot is not under $homepage/snapshots/"
  [ -f "$root/docs/snapshots/${shot##*/}" ] || fail "screenshot $shot is no file of docs/snapshots"
done
[ "$(grep -c '<caption>' "$metainfo")" = "$(wc -w <<<"$shots")" ] || fail "a screenshot lacks its caption"
grep -qE "^## $version - " "$root/CHANGELOG.md" || fail "CHANGELOG.md has no entry for $version"

# The icons are made again byte for byte from the artwork.
"$root/packaging/make_icons.sh" "$work/icons" >/dev/null
for size in 16 24 32 48 64 128 256 512; do
  cmp -s "$work/icons/$size.png" "$root/packaging/icons/$size.png" ||
    fail "packaging/icons/$size.png differs from what packaging/make_icons.sh makes"
done

[ "$failures" -eq 0 ] || exit 1
echo "ok: installed tree runs from another folder; desktop entry, metainfo, icons and manual pages valid; version $version"
