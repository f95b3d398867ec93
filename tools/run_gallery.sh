#!/usr/bin/env bash
# Runs the gallery through a tour (an input script) on a virtual X server of
# its own and keeps the screenshots the tour takes.
#
#   tools/run_gallery.sh GALLERY-PROGRAM TOUR OUTPUT-DIR
#
# docs/gallery.png, the README's picture, is made this way from a release build
# with examples/gallery/tour.txt: tools/make_gallery_screenshot.sh
set -euo pipefail
program=$(realpath "$1")
tour=$(realpath "$2")
output=$(realpath -m "$3")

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

# The gallery writes quor.log and the screenshots where it runs.
mkdir "$work/run"
(cd "$work/run" && DISPLAY=$display SDL_VIDEODRIVER=x11 QUOR_SDL_SCRIPT="$tour" timeout 60 "$program")
shots=("$work"/run/*.png)
[ -e "${shots[0]}" ] || { echo "run_gallery: the tour took no screenshot" >&2; exit 1; }
mkdir -p "$output"
cp "${shots[@]}" "$output/"
