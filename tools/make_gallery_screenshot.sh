#!/usr/bin/env bash
# Makes docs/gallery.png, the README's picture: installs the release build
# into a temporary prefix, builds examples/gallery against it and runs the
# gallery's tour on a virtual X server (tools/run_gallery.sh).
#
#   tools/make_gallery_screenshot.sh [BUILD-DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S examples/gallery -B "$scratch/gallery" -DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/gallery" -j "$(nproc)" >/dev/null
bash tools/run_gallery.sh "$scratch/gallery/gallery" examples/gallery/tour.txt "$scratch/shots"
cp "$scratch/shots/gallery.png" docs/gallery.png
echo "make_gallery_screenshot: docs/gallery.png"
