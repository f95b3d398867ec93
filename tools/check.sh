#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then a build under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
for flavour in release sanitize; do
  echo "== $flavour build"
  bash tools/build.sh "$flavour"
  echo "== $flavour tests"
  (cd "build/$flavour" && ctest --output-on-failure -j "$jobs")
done
