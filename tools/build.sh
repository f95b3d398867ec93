#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   tools/build.sh            optimised build in build/release
#   tools/build.sh sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build/sanitize
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON -DQUOR_BENCH=OFF) ;;
  *) echo "build.sh: unknown flavour '$flavour' (release or sanitize)" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" -DQUOR_WERROR=ON "${options[@]}" >/dev/null
cmake --build "build/$flavour" -j "$(nproc)"
