#!/usr/bin/env bash
# Builds the libraries the framework calls (zlib, libpng, libjpeg-turbo and
# FreeType) as static WebAssembly libraries with Emscripten, from Debian's own
# source packages with Debian's patches applied, into build/web-deps/prefix
# (include/, lib/, lib/pkgconfig/). Emscripten's "ports" would download from
# elsewhere; these come from the same Debian archive as everything else.
#
#   tools/build_web_deps.sh
#
# The sources are fetched through a deb-src entry of its own (the machine's
# Debian archive, suites and key) in build/web-deps/apt, used through apt-get's
# directory options, so the machine's own package lists stay as they were.
# Each library is built once: a library whose stamp names this script's
# recipe is not built again, and with all four in place nothing is fetched.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD/build/web-deps
prefix=$root/prefix
apt_dir=$root/apt
sources=$root/sources
work=$root/work
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2

# A change of this script builds everything again.
recipe=$(sha256sum "$0" | cut -c1-16)
packages=(zlib libpng1.6 libjpeg-turbo freetype)

stamp_of() { echo "$prefix/.built-$1"; }
is_built() { [ -f "$(stamp_of "$1")" ] && [ "$(cat "$(stamp_of "$1")")" = "$recipe" ]; }

missing=()
for package in "${packages[@]}"; do
  is_built "$package" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "web dependencies: built before, in $prefix"
  exit 0
fi

for tool in emcc emcmake emconfigure emmake node dpkg-source apt-get; do
  if ! command -v "$tool" >/dev/null; then
    echo "build_web_deps: '$tool' is missing; install what the web build needs with: bash tools/setup.sh web" >&2
    exit 1
  fi
done

# Emscripten's JavaScript tools need Debian's node-acorn, which lives here;
# without it every link fails and configure scripts wrongly find functions
# missing.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# CMake runs its try-run programs under Node; Emscripten's output loads its
# .wasm with fetch where Node has one, which fails on a file path.
mkdir -p "$root"
emulator=$root/node-emulator.sh
printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' >"$emulator"
chmod +x "$emulator"

# The deb-src entry: the machine's Debian archive (not its security archive,
# whose source pool the mirror may not hold), with the same suites and key.
write_source_entry() {
  local entry=$apt_dir/parts/debian-src.list
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$entry"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # deb822 stanzas: Types, URIs, Suites, Components, Signed-By.
    awk -v out="$entry" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris ~ /\/debian\/?$/) {
          key = signed != "" ? " [signed-by=" signed "]" : ""
          n = split(suites, list, " ")
          for (i = 1; i <= n; i++) print "deb-src" key " " uris " " list[i] " main" >> out
        }
        types = uris = suites = signed = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signed = $0 }
      END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    # One-line entries: deb [options] URI suite components.
    awk '$1 == "deb" {
           options = ""; i = 2
           if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options $i " "; i++ } options = options $i " "; i++ }
           if ($i ~ /\/debian\/?$/) print "deb-src " options $i " " $(i + 1) " main"
         }' "$file" >>"$entry"
  done
  if [ ! -s "$entry" ]; then
    echo "build_web_deps: no Debian archive found in /etc/apt to fetch the library sources from" >&2
    exit 1
  fi
}

# As root, apt-get would download as its own user, which cannot write here.
apt_options=(-o "APT::Sandbox::User=$(id -un)" -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")

fetch_sources() {
  write_source_entry
  echo "web dependencies: fetching the sources of ${missing[*]}"
  apt-get "${apt_options[@]}" -qq update
  mkdir -p "$sources"
  (cd "$sources" && apt-get "${apt_options[@]}" -qq source --download-only "${missing[@]}")
}

# Unpacks a source package with Debian's patches into work/<package>; prints
# the folder.
unpack() {
  local package=$1 dsc
  dsc=$(ls -t "$sources/${package}"_*.dsc | head -n 1)
  rm -rf "$work/$package"
  mkdir -p "$work"
  dpkg-source --no-check -x "$dsc" "$work/$package" >/dev/null
  echo "$work/$package"
}

# cmake_build SOURCE [--target TARGET --] CMAKE-OPTION...: configures, builds
# and installs; with a target, only that target is built and nothing is
# installed (the caller installs it).
cmake_build() {
  local source=$1
  shift
  local target=()
  if [ "${1:-}" = --target ]; then
    target=(--target "$2")
    shift 3
  fi
  local build=$source/wasm-build
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { cat "$build.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" "${target[@]}" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
  [ ${#target[@]} -eq 0 ] || return 0
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
}

build_zlib() {
  local source
  source=$(unpack zlib)
  (cd "$source" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
     emmake make -j "$jobs" libz.a >make.log 2>&1 && emmake make install >>make.log 2>&1) ||
    { tail -n 40 "$source"/*.log >&2; return 1; }
}

build_libpng1.6() {
  cmake_build "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

# Only the library: its programs would cost more to link than it costs to build.
build_libjpeg-turbo() {
  cmake_build "$(unpack libjpeg-turbo)" --target jpeg-static -- -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  local source=$work/libjpeg-turbo build=$work/libjpeg-turbo/wasm-build
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$build/libjpeg.a" "$prefix/lib/"
  cp "$source/jpeglib.h" "$source/jerror.h" "$source/jmorecfg.h" "$build/jconfig.h" "$prefix/include/"
  cp "$build/pkgscripts/libjpeg.pc" "$prefix/lib/pkgconfig/"
}

build_freetype() {
  cmake_build "$(unpack freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
}

fetch_sources
# A new recipe builds all four afresh, into an empty prefix.
[ ${#missing[@]} -eq ${#packages[@]} ] && rm -rf "$prefix"
mkdir -p "$prefix"
# In the order they need each other: libpng and FreeType need zlib, FreeType libpng.
for package in "${packages[@]}"; do
  is_built "$package" && continue
  start=$SECONDS
  echo "web dependencies: building $package"
  "build_$package"
  echo "$recipe" >"$(stamp_of "$package")"
  echo "web dependencies: $package built in $((SECONDS - start)) s"
done
