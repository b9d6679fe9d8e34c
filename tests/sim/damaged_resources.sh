#!/bin/sh
# damaged_resources.sh SIM RESOURCES [PROGRAM]: PROGRAM (gridz-sim or gridz; default SIM) on a
# copy of RESOURCES damaged one way per case exits with status 2 and one line on stderr naming the
# file, prints nothing else, and leaves the store alone: a saved game's folder (made by SIM) stays
# byte for byte as it was, and a new folder is not made.
set -u
sim="$1" resources="$2" program="${3:-$1}"
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
R="$work/Resources"
failures=0

# A saved game to keep: one piece dragged onto the board, then a clean exit.
printf 'wait 1\ndrag 175 182 300 500\nwait 3\n' | GRIDZ_RESOURCES="$resources" "$sim" --data "$work/kept" \
  --clock 1700000000.0 >/dev/null || { echo "the saved game could not be made"; exit 1; }
snapshot() { (cd "$work/kept" && ls -lA --time-style=+%s.%N && cksum settings.db); }
before=$(snapshot)

damage() {
  case $1 in
    atlas-png-cut-short) truncate -s 20000 "$R/res/all_image.png" ;;
    atlas-huge-number) sed -i 's/{{740,270},{71,71}}/{{740,270},{1e30,71}}/' "$R/res/all_image.plist" ;;
    atlas-huge-source-size) sed -i '0,/<string>{71,71}<\/string>/s//<string>{71,999999}<\/string>/' \
                              "$R/res/all_image.plist" ;;
    frame-missing) sed -i '/<key>res\/btn_pause.png<\/key>/,/<\/dict>/d' "$R/res/all_image.plist" ;;
    image-missing) rm "$R/res/bg_tetris.png" ;;
    atlas-texture-missing) rm "$R/res/all_image.png" ;;
    sound-missing) rm "$R/sound/ele.mp3" ;;
    sound-empty) : >"$R/sound/btn.mp3" ;;
  esac
}

# expect NAME TEXT: the damaged run says TEXT (a fixed string) in its one line. A run that starts
# the game after all is stopped by the time bound and reported by its status.
expect() {
  rm -rf "$R" && cp -r "$resources" "$R" && damage "$1"
  for data in "$work/kept" "$work/fresh"; do
    printf 'state\n' | GRIDZ_RESOURCES="$R" timeout 120 "$program" --data "$data" >"$work/out" 2>"$work/err"
    status=$?
    problem=""
    [ "$status" -eq 2 ] || problem="exit status $status, expected 2"
    [ -s "$work/out" ] && problem="$problem; printed on stdout"
    [ "$(wc -l <"$work/err")" -eq 1 ] || problem="$problem; not one line on stderr"
    grep -qF "$name: cannot start the game: $2" "$work/err" || problem="$problem; the line does not say: $2"
    [ -e "$work/fresh" ] && problem="$problem; the new data folder was made" && rm -rf "$work/fresh"
    [ "$(snapshot)" = "$before" ] || problem="$problem; the saved game's folder changed"
    if [ -n "$problem" ]; then
      echo "FAIL $1 (--data $data): ${problem#; }"
      sed 's/^/  stderr: /' "$work/err"
      failures=$((failures + 1))
    fi
  done
}

places="(looked in $R/sound, $R/res and $R)"
expect atlas-png-cut-short "resource file damaged: $R/res/all_image.png: corrupt image:"
expect atlas-huge-number "resource file damaged: $R/res/all_image.plist: frame 'res/0.png': missing or malformed"
expect atlas-huge-source-size "resource file damaged: $R/res/all_image.plist: frame 'res/0.png': source size out of range"
expect frame-missing "resource file damaged: $R/res/all_image.plist: no frame 'res/btn_pause.png'"
expect image-missing "resource file not found: bg_tetris.png $places"
expect atlas-texture-missing "resource file not found: all_image.png $places (the texture of $R/res/all_image.plist)"
expect sound-missing "resource file not found: ele.mp3 $places"
expect sound-empty "resource file damaged: $R/sound/btn.mp3: empty"

# The intact copy still starts and resumes the saved game.
rm -rf "$R" && cp -r "$resources" "$R"
printf 'state\n' | GRIDZ_RESOURCES="$R" "$sim" --data "$work/kept" | grep -q '"score_label":"4"' ||
  { echo "FAIL intact copy: the saved game did not resume"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "every damaged copy refused, the store untouched"
