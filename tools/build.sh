#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   tools/build.sh            optimised build of everything in build/release
#   tools/build.sh sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build/sanitize
#   tools/build.sh converter  only rastify, optimised, in build/release: no tests,
#                             no benchmarks (the quick start)
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
targets=()
case "$flavour" in
  release) dir=release; options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_TESTS=ON -DQUOR_BENCH=ON) ;;
  sanitize) dir=sanitize; options=(-DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON -DQUOR_TESTS=ON -DQUOR_BENCH=OFF) ;;
  converter)
    dir=release; targets=(--target rastify)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_TESTS=OFF -DQUOR_BENCH=OFF) ;;
  *) echo "build.sh: unknown flavour '$flavour' (release, sanitize or converter)" >&2; exit 2 ;;
esac

cmake -S . -B "build/$dir" -DQUOR_WERROR=ON "${options[@]}" >/dev/null
cmake --build "build/$dir" -j "$(nproc)" "${targets[@]}"
