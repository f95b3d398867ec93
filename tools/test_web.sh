#!/usr/bin/env bash
# Runs the web build's tests (hosts/web/tests): the WebAssembly conversion in
# Node against the native rastify, then the pages in headless Chromium. Needs
# build/web (bash tools/build.sh web) and the native rastify of build/release
# (bash tools/build.sh converter is enough).
#
#   tools/test_web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

export QUOR_WEB_DIR=${QUOR_WEB_DIR:-$PWD/build/web}
export QUOR_RASTIFY=${QUOR_RASTIFY:-$PWD/build/release/converter/rastify}
for needed in "$QUOR_WEB_DIR/rastify.js" "$QUOR_WEB_DIR/gallery.js" "$QUOR_RASTIFY"; do
  if [ ! -e "$needed" ]; then
    echo "test_web: $needed is missing: build it first (bash tools/build.sh web; bash tools/build.sh converter)" >&2
    exit 1
  fi
done
# Emscripten's output loads its .wasm with fetch where Node has one, which
# cannot read a file path.
node --no-experimental-fetch --test --test-reporter=spec hosts/web/tests/conversion.test.js hosts/web/tests/pages.test.js
