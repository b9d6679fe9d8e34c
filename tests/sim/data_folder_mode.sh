#!/bin/sh
# gridz-sim --data on a folder that does not exist yet creates it owner-only (0700), and the
# store inside it owner-only (0600).
set -eu
sim="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'quit\n' | "$sim" --data "$work/new/gridz" >/dev/null
folder=$(stat -c %a "$work/new/gridz")
file=$(stat -c %a "$work/new/gridz/settings.db")
[ "$folder" = 700 ] || { echo "data folder mode $folder, want 700"; exit 1; }
[ "$file" = 600 ] || { echo "store file mode $file, want 600"; exit 1; }
echo "data folder 700, store 600"
