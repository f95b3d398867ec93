#!/usr/bin/env bash
# Makes the reference screenshots of the gallery's test: runs the gallery built
# in the tree through hosts/sdl/tests/data/gallery_tour.txt on a virtual X
# server and keeps every screenshot the tour takes in hosts/sdl/tests/data/.
# Run it after a change that alters what the gallery shows, and look at them.
#
#   tools/make_gallery_references.sh [BUILD-DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target quor_gallery >/dev/null
bash tools/run_gallery.sh "$build/hosts/sdl/tests/gallery" hosts/sdl/tests/data/gallery_tour.txt hosts/sdl/tests/data
echo "make_gallery_references: hosts/sdl/tests/data/gallery_*.png"
