#!/usr/bin/env bash
# Runs the gallery through its tour (examples/gallery/tour.txt) on a virtual X
# server of its own and keeps the screenshot the tour takes.
#
#   tools/run_gallery.sh GALLERY-PROGRAM OUTPUT.png
#
# docs/gallery.png, the README's picture, is made this way from a release build:
#   tools/make_gallery_screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
program=$(realpath "$1")
output=$(realpath -m "$2")

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "run_gallery: Xvfb did not start" >&2; exit 1; }
display=":$(head -n 1 "$work/display")"

# The gallery writes quor.log and the screenshot where it runs.
(cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=x11 QUOR_SDL_SCRIPT="$root/examples/gallery/tour.txt" \
  timeout 60 "$program")
[ -s "$work/gallery.png" ] || { echo "run_gallery: the tour took no screenshot" >&2; exit 1; }
cp "$work/gallery.png" "$output"
