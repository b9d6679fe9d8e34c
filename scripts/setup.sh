#!/usr/bin/env bash
# Installs every Debian package the project needs to build, play and test.
set -euo pipefail
packages=(
  build-essential cmake g++ clang-14 libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libpugixml-dev libstb-dev
  libsdl2-dev libsdl2-mixer-dev openjdk-17-jdk-headless
  xvfb x11-apps x11-utils openbox xdotool imagemagick lame sox fonts-dejavu-core valgrind
  emscripten chromium python3
)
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
