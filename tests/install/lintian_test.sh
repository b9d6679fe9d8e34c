#!/usr/bin/env bash
# lintian checks the package against Debian policy, showing everything (--pedantic, --display-info):
# any error or warning fails, and so does an info or pedantic tag that packaging/lintian-tags-left.txt
# does not name with why it stays.
#   lintian_test.sh DEB
set -uo pipefail
deb=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
explained="$root/packaging/lintian-tags-left.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian says once that it runs as root; that line is no finding.
if ! lintian --pedantic --display-info "$deb" >"$work/tags" 2>"$work/errors"; then
  # Status 2 is findings of error level, which the lines below report; anything else is lintian failing.
  grep -q '^E: ' "$work/tags" || { echo "FAIL: lintian did not run: $(cat "$work/errors")"; exit 1; }
fi
failures=0
while read -r level tag; do
  case "$level" in
    E:|W:) echo "FAIL: lintian: $level $tag"; failures=$((failures + 1)) ;;
    I:|P:)
      name=${tag#gridz: }; name=${name%% *}
      if ! grep -qE "^$name( |$)" "$explained"; then
        echo "FAIL: lintian: $level $tag (not in packaging/lintian-tags-left.txt)"; failures=$((failures + 1))
      fi ;;
  esac
done <"$work/tags"
[ "$failures" -eq 0 ] || exit 1
echo "ok: lintian --pedantic: no error, no warning; $(grep -c '' "$work/tags") info or pedantic line(s), each explained"
