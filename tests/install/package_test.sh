#!/usr/bin/env bash
# The Debian package: built by CPack from the debian layout's install tree, it holds the programs
# in /usr/games, the resources in /usr/share/games/gridz, the desktop entry, icon, metainfo,
# compressed manual pages, copyright file and changelogs; it carries the programs' version, lintian
# finds nothing wrong with it, and the programs unpacked from it run from any folder. apt can
# install it (simulated: nothing is installed).
#   package_test.sh BUILD_DIR VERSION      (BUILD_DIR configured with GRIDZ_INSTALL_LAYOUT=debian)
set -uo pipefail
build=$1
version=$2
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -f "$build"/gridz_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { echo "FAIL: cpack: $(tail -5 "$build/cpack.log")"; exit 1; }
deb=$(cd "$build" && ls "$PWD"/gridz_*.deb)
[ "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)" = "gridz $version-1" ] ||
  fail "package and version: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "Depends does not name SDL2: $(dpkg-deb -f "$deb" Depends)"
zcat -f <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/gridz/changelog.Debian.gz) |
  head -n1 | grep -qxF "gridz ($version-1) unstable; urgency=medium" || fail "changelog.Debian.gz does not start with $version-1"

dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
for path in ./usr/games/gridz ./usr/games/gridz-sim ./usr/share/games/gridz/Resources/res/all_image.plist \
            ./usr/share/applications/com.corvane.gridz.desktop \
            ./usr/share/icons/hicolor/256x256/apps/com.corvane.gridz.png \
            ./usr/share/metainfo/com.corvane.gridz.metainfo.xml \
            ./usr/share/man/man6/gridz.6.gz ./usr/share/man/man6/gridz-sim.6.gz \
            ./usr/share/doc/gridz/copyright ./usr/share/doc/gridz/changelog.Debian.gz; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
bash "$here/lintian_test.sh" "$deb" || failures=$((failures + 1))

dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u GRIDZ_RESOURCES "$work/root/usr/games/gridz" --version) | grep -qxF "gridz $version" ||
  fail "the packaged gridz --version"
(cd "$work/elsewhere" && printf 'state\n' | env -u GRIDZ_RESOURCES "$work/root/usr/games/gridz-sim" 2>&1) |
  grep -q '"board":\[' || fail "the packaged gridz-sim does not find its resources"
if apt-get install -s "$deb" >"$work/apt.log" 2>&1; then
  grep -q '^Inst gridz ' "$work/apt.log" || fail "apt would not install gridz: $(tail -3 "$work/apt.log")"
else
  fail "apt-get install -s: $(tail -3 "$work/apt.log")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(basename "$deb") holds the programs in /usr/games, their resources, documents and manual pages, passes lintian and runs unpacked"
