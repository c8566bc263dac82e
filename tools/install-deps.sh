#!/usr/bin/env bash
# Installs the Debian 12 packages Plumora builds and runs with (only what is missing).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libxext-dev libepoxy-dev libbullet-dev libbox2d-dev libglm-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev libstb-dev libfreetype-dev libnotify-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-comfortaa
  xvfb xauth libgl1-mesa-dri
  desktop-file-utils appstream dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
