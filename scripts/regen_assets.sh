#!/usr/bin/env bash
# Builds the asset generator and regenerates Resources/res and Resources/sound from code.
# Usage: scripts/regen_assets.sh [BUILD_DIR]   (default: build/assetgen)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/assetgen}"

cmake -S "$root" --preset assetgen -B "$build" >/dev/null
cmake --build "$build" --target assetgen -j"$(nproc)" >/dev/null

# Generate into a fresh folder first, so a failure leaves the committed files untouched.
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$build/bin/assetgen" "$out"
for dir in res sound; do
  rm -rf "$root/Resources/$dir"
  cp -R "$out/$dir" "$root/Resources/$dir"
done
echo "Resources regenerated; check with: git status Resources"
