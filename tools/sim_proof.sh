#!/usr/bin/env bash
# Records what gridz-sim shows for a fixed set of runs, so a change that should not alter the game
# can be checked against the build before it:
#   tools/sim_proof.sh record GRIDZ_SIM OUT_DIR    the README's examples, the snapshot scripts and
#                                                  tests/sim/*.sim, clock pinned, into OUT_DIR
#   tools/sim_proof.sh diff DIR_A DIR_B            byte comparison of two records; exit 1 on a difference
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
clock=(--clock 1700000000.0)

usage() { echo "usage: tools/sim_proof.sh record GRIDZ_SIM OUT_DIR | diff DIR_A DIR_B" >&2; exit 2; }

# run NAME ARGS... < SCRIPT: keeps the run's standard output, standard error and exit status.
run() {
  local name=$1 status=0
  shift
  "$sim" "$@" >"$out/$name.out" 2>"$out/$name.err" || status=$?
  echo "$status" >"$out/$name.status"
}

record() {
  sim=$(realpath "$1")
  rm -rf "$2"
  mkdir -p "$2"
  out=$(realpath "$2")
  local scratch
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  # The README's examples: a tap with a snapshot, then two starts on one data folder.
  printf 'wait 1\ntap 375 100\nstate\nsnapshot %s\n' "$out/readme_shot.png" | run readme_tap "${clock[@]}"
  printf 'wait 1\ndrag 175 182 300 500\nwait 3\n' | run readme_first_start --data "$scratch/demo" "${clock[@]}"
  printf 'state\n' | run readme_resume --data "$scratch/demo" "${clock[@]}"
  # The snapshot scripts at the design size, a tall phone and a tablet: the view's fit shows in both.
  local frame
  for frame in 750x1334 1080x2340 1536x2048; do
    "$root/hosts/sim/snapshots/make_snapshots.sh" "$sim" "$out/snapshots_$frame" "$frame" \
      >"$out/make_snapshots_$frame.out" 2>&1
    printf 'wait 1\nstate\n' | run "state_$frame" "${clock[@]}" --frame "$frame"
  done
  local script
  for script in "$root"/tests/sim/*.sim; do
    (cd "$root/tests/sim" && run "sim_$(basename "$script" .sim)" "${clock[@]}" <"$script")
  done
  echo "recorded $(find "$out" -type f | wc -l) files in $out"
}

case ${1:-} in
  record) [ $# -eq 3 ] || usage; record "$2" "$3" ;;
  diff) [ $# -eq 3 ] || usage; diff -r "$2" "$3" && echo "identical: $2 and $3" ;;
  *) usage ;;
esac
