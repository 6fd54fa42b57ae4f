#!/usr/bin/env bash
# Installs whatever padcalc needs to build, run and test on Debian 12.
# Safe to run again: only missing packages are fetched.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  clang-14 libclang-rt-14-dev # libFuzzer and its sanitizer runtimes, for fuzz/
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-multimedia-dev libqt6multimedia6 gstreamer1.0-plugins-base
  qt6-qpa-plugins
  libgtest-dev libbenchmark-dev python3-minimal
  fonts-wqy-microhei fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick openbox wmctrl
  libxcb1-dev procps
  desktop-file-utils appstream lintian man-db groff-base dpkg-dev fakeroot file
  ngspice # the S-parameters of exported netlists are checked against it
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
