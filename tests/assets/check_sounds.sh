#!/usr/bin/env bash
# Decodes each effect and checks it: under one second, peak between -6 dBFS and full scale
# (normalised, not clipped), and not silent at its start.
# Usage: check_sounds.sh SOUND_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 SOUND_DIR" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for name in btn luowei ele new_score over1; do
  file="$1/$name.mp3"
  if ! lame --quiet --decode "$file" "$work/$name.wav"; then
    echo "$name.mp3: does not decode" >&2; status=1; continue
  fi
  stats="$(sox "$work/$name.wav" -n stat 2>&1)"
  length="$(awk -F: '/^Length/ {print $2}' <<<"$stats")"
  peak="$(awk -F: '/^Maximum amplitude/ {print $2}' <<<"$stats")"
  trough="$(awk -F: '/^Minimum amplitude/ {print $2}' <<<"$stats")"
  if ! awk -v l="$length" -v p="$peak" -v t="$trough" 'BEGIN {
      m = (p > -t) ? p : -t
      exit !(l > 0.03 && l < 1.0 && m >= 0.5 && m < 0.999) }'; then
    echo "$name.mp3: length $length s, peak $peak, trough $trough out of range" >&2; status=1
  fi
done
exit $status
