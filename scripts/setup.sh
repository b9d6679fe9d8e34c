#!/usr/bin/env bash
# Installs the Debian packages a set needs, only those that are missing.
#   scripts/setup.sh play        what building and playing the game needs (scripts/packages/play.txt)
#   scripts/setup.sh test        that, and what testing needs on top (scripts/packages/test.txt)
#   scripts/setup.sh --list SET  prints the set's packages, one a line, and installs nothing
set -euo pipefail
lists="$(cd "$(dirname "$0")" && pwd)/packages"

usage() { echo "usage: scripts/setup.sh play|test  or  scripts/setup.sh --list play|test" >&2; exit 2; }

# The packages of one list file, without comments and blank lines.
read_list() { sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$lists/$1.txt"; }

packages_of() {
  case "$1" in
    play) read_list play ;;
    test) read_list play; read_list test ;;
  esac
}

list_only=0
if [ "${1:-}" = "--list" ]; then list_only=1; shift; fi
[ $# -eq 1 ] && { [ "$1" = play ] || [ "$1" = test ]; } || usage
packages=()
while read -r p; do packages+=("$p"); done < <(packages_of "$1")
if [ "$list_only" -eq 1 ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
