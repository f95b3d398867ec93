#!/usr/bin/env bash
# Whole-process time of rastify against the tools people use for the same job:
#   ffmpeg       scale with the area filter, raw RGB565 out
#   ImageMagick  box-filter resize, raw RGB out
#   Pillow       reduce, pack to RGB565, print a C array (the same text rastify prints)
# on a 32 x 32 icon (start-up dominates), a 240 x 320 picture and a 4096 x 4096
# photo-like PNG and JPEG, each at -s0.25, -s0.5 and unscaled.
#
# First, start-up: rastify on the 32 x 32 icon against `xxd -i` printing the
# same file as a C array, the cheapest program that does a similar job. A run
# of rastify starts the whole framework (font engine, skin, random pool) and
# must stay within 2.5 times xxd's time.
#
# Usage: bash bench/compare_peers.sh [--startup] [runs]   (default 5 runs a case)
#   --startup   only the start-up comparison (100 runs of each unless given)
# Installs its peers and hyperfine from Debian packages when missing, builds
# rastify (incrementally), and prints mean times and each peer's time over rastify's.
set -euo pipefail
cd "$(dirname "$0")/.."
startup_only=0
if [ "${1:-}" = --startup ]; then
  startup_only=1
  shift
fi
runs=${1:-5}
startup_runs=100

if [ $startup_only = 1 ]; then
  startup_runs=${1:-100}
  bash tools/setup.sh python3-pil python3-numpy hyperfine xxd
else
  bash tools/setup.sh ffmpeg imagemagick python3-pil python3-numpy hyperfine xxd
fi
bash tools/build.sh >/dev/null
rastify=$(pwd)/build/release/converter/rastify
# The Debian programs themselves, whatever else stands first on PATH.
python=/usr/bin/python3
magick=/usr/bin/convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pictures: smooth gradients with detail, so that PNG and JPEG sizes are
# like those of photographs.
"$python" - "$work" $startup_only <<'PY'
import sys
import numpy as np
from PIL import Image
out = sys.argv[1]
def picture(width, height):
    y, x = np.mgrid[0:height, 0:width].astype(np.float64)
    rng = np.random.default_rng(7)
    noise = rng.normal(0, 12, (height, width, 3))
    r = 128 + 100 * np.sin(x / 37.0) * np.cos(y / 53.0)
    g = 128 + 100 * np.sin((x + y) / 71.0)
    b = 128 + 100 * np.cos(x / 19.0 - y / 29.0)
    rgb = np.clip(np.stack([r, g, b], axis=2) + noise, 0, 255).astype(np.uint8)
    return Image.fromarray(rgb, "RGB")
picture(32, 32).save(f"{out}/icon.png")
if sys.argv[2] == "1":  # the start-up comparison needs only the icon
    sys.exit(0)
picture(240, 320).save(f"{out}/small.png")
big = picture(4096, 4096)
big.save(f"{out}/photo.png")
big.save(f"{out}/photo.jpg", quality=90)
PY

cat >"$work/pillow_array.py" <<'PY'
import sys
from PIL import Image
path, name, factor = sys.argv[1], sys.argv[2], float(sys.argv[3])
image = Image.open(path).convert("RGB")
if factor != 1.0:
    image = image.reduce(round(1 / factor))
width, height = image.size
pixels = image.load()
values = []
for x in range(width):
    for l in range(height):
        r, g, b = pixels[x, height - 1 - l]
        values.append((r & 0xF8) | ((b & 0xF8) << 5) | ((g & 0x1C) << 11) | (g >> 5))
lines = [",".join(str(v) for v in values[i:i + 32]) for i in range(0, len(values), 32)]
sys.stdout.write("const u16 %s[]={%d,%d,%s};\n\n" % (name, width, height, ",\n".join(lines)))
PY

cd "$work"  # rastify writes its quor.log where it runs
# Without a shell in between (-N), whose start-up would swamp both; hyperfine
# discards what they print. Five rounds, each program in turn, so that a busy
# moment of the machine weighs on both; the ratio is of the medians.
for round in 1 2 3 4 5; do
  hyperfine -N --style none --runs "$(( (startup_runs + 4) / 5 ))" --warmup 3 --export-json "$work/startup$round.json" \
    -n rastify "$rastify $work/icon.png shape" -n xxd "xxd -i $work/icon.png" >/dev/null
done
"$python" - "$work"/startup?.json <<'PY'
import json, statistics, sys
times = {"rastify": [], "xxd": []}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        times[result["command"]] += result["times"]
own, peer = statistics.median(times["rastify"]), statistics.median(times["xxd"])
ratio = own / peer
print("start-up, icon.png (median of %d runs each): rastify %.2fms, xxd -i %.2fms: rastify / xxd %.2fx (bound 2.5x)%s"
      % (len(times["xxd"]), own * 1000, peer * 1000, ratio, "" if ratio <= 2.5 else "  OVER THE BOUND"))
PY
[ $startup_only = 1 ] && exit 0

printf '%-12s %-6s %12s %12s %12s %12s   %s\n' picture factor rastify ffmpeg magick pillow "peer / rastify"
for picture in icon.png small.png photo.png photo.jpg; do
  for factor in 0.25 0.5 1; do
    option=""; scale="scale=iw:ih:flags=area"; percent=100
    if [ "$factor" != 1 ]; then
      option="-s$factor"; scale="scale=iw*$factor:ih*$factor:flags=area"
      percent=$("$python" -c "print(int($factor * 100))")
    fi
    in="$work/$picture"
    hyperfine --style none --runs "$runs" --warmup 1 --export-json "$work/times.json" \
      -n rastify "$rastify $in shape $option >$work/out.c" \
      -n ffmpeg "ffmpeg -loglevel error -y -i $in -vf $scale -pix_fmt rgb565be -f rawvideo $work/out.raw" \
      -n magick "$magick $in -filter Box -resize $percent% -depth 8 rgb:$work/out.rgb" \
      -n pillow "$python $work/pillow_array.py $in shape $factor >$work/out.py.c" >/dev/null
    "$python" - "$work/times.json" "$picture" "$factor" <<'PY'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
own = results["rastify"]
ratios = " ".join("%s %.1fx" % (k, results[k] / own) for k in ("ffmpeg", "magick", "pillow"))
print("%-12s %-6s %10.1fms %10.1fms %10.1fms %10.1fms   %s" % (sys.argv[2], sys.argv[3], own * 1000,
      results["ffmpeg"] * 1000, results["magick"] * 1000, results["pillow"] * 1000, ratios))
PY
  done
done
