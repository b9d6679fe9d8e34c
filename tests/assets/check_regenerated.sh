#!/usr/bin/env bash
# Runs the generator into a temporary folder and compares every byte with the committed tree.
# Usage: check_regenerated.sh ASSETGEN RESOURCES_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ASSETGEN RESOURCES_DIR" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$1" "$out"
status=0
for dir in res sound; do
  diff -r "$out/$dir" "$2/$dir" || status=1
done
[ $status -eq 0 ] || echo "Resources differ from the generator's output: run scripts/regen_assets.sh" >&2
exit $status
