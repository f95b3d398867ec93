#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and packs with, when
# any is missing. Nothing is downloaded from anywhere but the Debian archive.
#
#   tools/setup.sh [converter | web] [EXTRA-PACKAGE...]
#
# "converter" installs only what building rastify needs (the quick start);
# "web" adds what the browser build and its tests need (tools/build.sh web):
# Emscripten with Node, dpkg-source for the libraries' Debian sources, and
# Chromium; otherwise the test, benchmark and fuzzing tools come too, the web
# set among them (the test command builds and tests the web pages), SDL2 for the
# window host with the virtual X server its tests run on (and the X core fonts
# SDL's message box draws with, and xdotool, which sends the gallery's soak
# its input), and libcups and cairo for printing with the
# CUPS scheduler and PDF reader its tests run. The benchmark scripts add their
# peers as extra packages.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libfreetype-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  ttf-bitstream-vera
)
# The browser build: Emscripten (its JavaScript tools run on Node), the tools
# that unpack Debian's source packages of zlib, libpng, libjpeg-turbo and
# FreeType, and headless Chromium for the pages' tests.
web_packages=(emscripten nodejs dpkg-dev xz-utils bzip2 chromium)
if [ "${1:-}" = converter ]; then
  shift
elif [ "${1:-}" = web ]; then
  shift
  packages+=("${web_packages[@]}")
else
  packages+=("${web_packages[@]}")
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev python3-pil)
  packages+=(libsdl2-dev xvfb xfonts-base xdotool)
  # examples/firmware-pictures is built with Ninja too, and cross-compiled for a
  # Cortex-M microcontroller (newlib brings its <stdint.h>).
  packages+=(ninja-build gcc-arm-none-eabi libnewlib-arm-none-eabi)
  packages+=(libcups2-dev libcairo2-dev cups-daemon poppler-utils)
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
