#!/usr/bin/env bash
# Makes the page's icons from the game's own artwork: four piece cells from the sprite atlas on a
# dark tile. Run after the artwork changes; the icons are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
atlas="$here/../../Resources/res/all_image.png"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Atlas rectangles of res/1.png, res/3.png, res/5.png and res/7.png (see all_image.plist).
convert "$atlas" -crop 71x71+813+124 +repage "$work/a.png"
convert "$atlas" -crop 71x71+2+236 +repage "$work/b.png"
convert "$atlas" -crop 71x71+148+236 +repage "$work/c.png"
convert "$atlas" -crop 71x71+294+236 +repage "$work/d.png"
convert \( "$work/a.png" "$work/b.png" +append \) \( "$work/c.png" "$work/d.png" +append \) -append "$work/cells.png"
for size in 192 512; do
  inner=$((size * 62 / 100))
  convert -size "${size}x${size}" xc:'#1b2333' \( "$work/cells.png" -resize "${inner}x${inner}" \) \
    -gravity center -composite -depth 8 "PNG32:$here/page/icon-$size.png"
done
echo "icons written to $here/page"
