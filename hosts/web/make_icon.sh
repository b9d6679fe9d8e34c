#!/usr/bin/env bash
# Makes the page's icons from the game's own artwork: four piece cells from the sprite atlas on a
# dark tile, at 192 and 512, and a maskable 512 whose cells keep inside the round safe zone.
# Run after the artwork changes; the icons are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="$here/../../Resources/res"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# WxH+X+Y of an atlas frame, read from the atlas's property list.
crop_of() {
  python3 - "$res/all_image.plist" "$1" <<'PY'
import plistlib, re, sys
frame = plistlib.load(open(sys.argv[1], "rb"))["frames"][sys.argv[2]]["frame"]
x, y, w, h = map(int, re.findall(r"-?\d+", frame))
print(f"{w}x{h}+{x}+{y}")
PY
}
for name in 1 3 5 7; do
  convert "$res/all_image.png" -crop "$(crop_of "res/$name.png")" +repage "$work/$name.png"
done
convert \( "$work/1.png" "$work/3.png" +append \) \( "$work/5.png" "$work/7.png" +append \) -append "$work/cells.png"
tile='#1b2154'
icon() {  # SIZE PERCENT_OF_SIDE OUT
  local inner=$(($1 * $2 / 100))
  convert -size "${1}x${1}" xc:"$tile" \( "$work/cells.png" -resize "${inner}x${inner}" \) \
    -gravity center -composite -depth 8 "PNG32:$3"
}
icon 192 62 "$here/page/icon-192.png"
icon 512 62 "$here/page/icon-512.png"
icon 512 50 "$here/page/icon-maskable-512.png"
echo "icons written to $here/page"
