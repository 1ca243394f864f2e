#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program, its tests and its tools need (only what is
# missing).  Runs apt-get as root, or through sudo.
set -euo pipefail
packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins libgl-dev
  # Sounds and movies play through libmpv (FFmpeg's decoders); ffmpeg makes the sample
  # disc's Cinepak and Video 1 movies.
  libmpv-dev ffmpeg
  fonts-dejavu-core
  # The captions' face: Tahoma, which the program loads from fonts-wine's folder.
  fonts-wine
  libgtest-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick poppler-utils libjpeg-turbo-progs unrtf
  cups-daemon cups-client cups-bsd
  libxcb1-dev
  # The disc search's full-text index (SQLite with FTS5).
  libsqlite3-dev
  # The installation test: the package and the validators of its desktop files.
  desktop-file-utils appstream dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
