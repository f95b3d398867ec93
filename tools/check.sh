#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then a build under
# AddressSanitizer and UndefinedBehaviorSanitizer. After the optimised build,
# the package is installed into a temporary prefix and examples/hello is built
# and run against it (tools/check_package.sh), and examples/firmware-pictures is
# built with Make, Ninja and for a Cortex-M4 (tools/check_firmware_example.sh). Then every fuzz target runs
# for a minute (two at a time: about six minutes in all) on its committed
# corpus, so that a reader which breaks on a known input shows at once, and the
# gallery of the sanitizer build gets a minute of random input in a real window
# (tools/soak_gallery.sh).
# Last, the browser build (tools/build.sh web) and its tests against the
# optimised build's rastify (tools/test_web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
for flavour in release sanitize; do
  echo "== $flavour build"
  bash tools/build.sh "$flavour"
  echo "== $flavour tests"
  (cd "build/$flavour" && ctest --output-on-failure -j "$jobs")
  if [ "$flavour" = release ]; then
    echo "== the installed package, used by examples/hello"
    bash tools/check_package.sh build/release
    echo "== the installed package's quor_add_pictures, used by examples/firmware-pictures"
    bash tools/check_firmware_example.sh build/release
  fi
done

echo "== fuzz targets, 60 seconds each"
bash fuzz/run.sh 60

echo "== the gallery soaked with random input in a real window, 60 seconds"
bash tools/soak_gallery.sh 60

echo "== web build and its tests in Node and headless Chromium"
bash tools/build.sh web
bash tools/test_web.sh
