#!/usr/bin/env bash
# The game as a user gets it: the window alone built in Release with no JDK on the path, its
# terminal quiet unless asked, installed into a temporary prefix and run from another folder,
# its desktop entry, metainfo and manual pages checked; then the same build configured with the
# package's layout (which rebuilds only the resource look-up), its Debian package built, passed
# through lintian and looked into.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/install-check"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

version=$(sed -n 's/^project(gridz VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "FAIL: no version in CMakeLists.txt"; exit 1; }

# A java and a javac that only say they were called: the window build must not look for either.
mkdir -p "$work/fake-jdk"
for tool in java javac; do
  printf '#!/bin/sh\necho "$0 $*" >>"%s/jdk-calls"\nexit 1\n' "$work" >"$work/fake-jdk/$tool"
  chmod +x "$work/fake-jdk/$tool"
done
no_jdk_path="$work/fake-jdk:$(tr ':' '\n' <<<"$PATH" | grep -v '/jvm/' | paste -sd:)"

echo "-- the window alone, Release, no JDK (full log: $build/build.log)"
rm -f "$build/CMakeCache.txt"  # configure afresh in this environment
if ! env -u JAVA_HOME PATH="$no_jdk_path" "$root/scripts/release_build.sh" "$build" gridz gridz-sim >/dev/null; then
  echo "FAIL: the window build without a JDK failed"; exit 1
fi
[ ! -e "$work/jdk-calls" ] || fail "the window build ran $(cat "$work/jdk-calls")"
! grep -qE '^(JNI_INCLUDE_DIRS|Java_JAVAC_EXECUTABLE|Java_JAVA_EXECUTABLE)[:=]' "$build/CMakeCache.txt" ||
  fail "the window build looked for a JDK: $(grep -E '^(JNI|Java)_' "$build/CMakeCache.txt" | head -3)"
[ "$failures" -eq 0 ] && ok "gridz and gridz-sim built in Release with no JDK on the path"

bash "$here/quiet_terminal_test.sh" "$build/bin/gridz" "$build/bin/gridz-sim" || failures=$((failures + 1))
bash "$here/installed_tree_test.sh" "$build" "$version" || failures=$((failures + 1))
echo "-- the same build in the package's layout"
if env -u JAVA_HOME PATH="$no_jdk_path" "$root/scripts/release_build.sh" --package "$build" gridz gridz-sim >/dev/null; then
  bash "$here/package_test.sh" "$build" "$version" || failures=$((failures + 1))
else
  fail "the build in the package's layout failed (log: $build/build.log)"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all install and package checks passed"
