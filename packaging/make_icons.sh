#!/usr/bin/env bash
# Makes the desktop icon at the hicolor theme's usual sizes from the page's 512-pixel icon (four
# piece cells of the game's sprite atlas, see hosts/web/make_icon.sh). The same bytes every run:
# no time stamps, no other metadata. Run after the artwork changes; the icons are committed.
#   packaging/make_icons.sh [OUT_DIR]      (default: packaging/icons)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source="$here/../hosts/web/page/icon-512.png"
out="${1:-$here/icons}"
sizes=(16 24 32 48 64 128 256 512)
mkdir -p "$out"
for size in "${sizes[@]}"; do
  convert "$source" -filter Lanczos -resize "${size}x${size}" -strip \
    -define png:exclude-chunks=date,time -depth 8 "PNG32:$out/${size}.png"
done
echo "icons written to $out"
