#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   tools/build.sh            optimised build of everything in build/release
#   tools/build.sh sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build/sanitize
#   tools/build.sh converter  only rastify, optimised, in build/release: no tests,
#                             no benchmarks (the quick start)
#   tools/build.sh web        the browser build with Emscripten in build/web: the
#                             framework, rastify's conversion and the web host as
#                             WebAssembly, and the pages (index.html, rastify.html,
#                             gallery.html) beside their .js and .wasm, ready for any
#                             static web server; the libraries it needs come first
#                             (tools/build_web_deps.sh, cached in build/web-deps)
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
if [ "$flavour" = web ]; then
  bash tools/build_web_deps.sh
  prefix=$PWD/build/web-deps/prefix
  # Emscripten's tools need Debian's node-acorn; CMake looks for the libraries
  # in the prefix only, and runs its test programs under Node.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
  emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DQUOR_WERROR=ON -DQUOR_TESTS=OFF -DQUOR_BENCH=OFF \
    -DQUOR_SDL_HOST=OFF -DQUOR_CUPS_PRINT=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/build/web-deps/node-emulator.sh" >/dev/null
  jobs=$(nproc)
  [ "$jobs" -gt 2 ] && jobs=2
  cmake --build build/web -j "$jobs" --target web_site
  echo "web build: serve it with: python3 -m http.server -d build/web"
  exit 0
fi
targets=()
case "$flavour" in
  release) dir=release; options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_TESTS=ON -DQUOR_BENCH=ON) ;;
  sanitize) dir=sanitize; options=(-DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON -DQUOR_TESTS=ON -DQUOR_BENCH=OFF) ;;
  converter)
    dir=release; targets=(--target rastify)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_TESTS=OFF -DQUOR_BENCH=OFF) ;;
  *) echo "build.sh: unknown flavour '$flavour' (release, sanitize, converter or web)" >&2; exit 2 ;;
esac

cmake -S . -B "build/$dir" -DQUOR_WERROR=ON "${options[@]}" >/dev/null
cmake --build "build/$dir" -j "$(nproc)" "${targets[@]}"
