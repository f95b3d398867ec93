#!/usr/bin/env bash
# Proves quor_add_pictures for someone else's firmware project: installs a build
# into a temporary prefix and builds a copy of examples/firmware-pictures
# against it, as its README says:
#
#  - with Make and with Ninja: every picture is converted, show_pictures checks
#    the arrays; a second build converts nothing; a touched picture, and only
#    it, is converted again;
#  - the generated C compiles as C++ too, and a C++ program links the arrays;
#  - cross-compiled for a Cortex-M4 (Debian's gcc-arm-none-eabi) through the
#    example's toolchain file, with -std=c99 -Wall -Wextra -Werror -pedantic,
#    converted by the rastify of the machine that builds;
#  - a picture rastify cannot read fails the build with its one line naming
#    it, and a warning of rastify's is shown; two pictures of one array name
#    fail the configuration, naming both;
#  - and the conversion as a library call (find_package(Quor), Quor::rastify)
#    prints what the program prints.
#
#   tools/check_firmware_example.sh [BUILD-DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/release}
jobs=$(nproc)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() {
  echo "check_firmware_example: $*" >&2
  exit 1
}
# Counts the lines of a file that match a pattern (grep -c, without its
# failing status on none).
count() { grep -c -- "$2" "$1" || true; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for installed in bin/rastify include/quor/rastify.h lib/cmake/rastify/rastifyConfig.cmake \
  lib/cmake/rastify/QuorAddPictures.cmake lib/cmake/rastify/QuorConvertPicture.cmake; do
  [ -e "$prefix/$installed" ] || fail "$installed was not installed"
done

# A copy, as a user's project: its pictures are touched below.
src=$scratch/firmware-pictures
cp -r examples/firmware-pictures "$src"
pictures=$(find "$src/pictures" -type f \( -name '*.png' -o -name '*.gif' -o -name '*.jpg' -o -name '*.ico' -o -name '*.bmp' \) | wc -l)

for generator in "Unix Makefiles" Ninja; do
  echo "-- examples/firmware-pictures with $generator"
  dir=$scratch/build-${generator// /-}
  cmake -S "$src" -B "$dir" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs" >"$dir.first.log" 2>&1 || { cat "$dir.first.log"; fail "the build with $generator failed"; }
  converted=$(count "$dir.first.log" 'Converting picture')
  [ "$converted" = "$pictures" ] || { cat "$dir.first.log"; fail "$generator converted $converted pictures, not $pictures"; }
  "$dir/show_pictures" || fail "show_pictures of the $generator build found wrong arrays"

  cmake --build "$dir" -j "$jobs" >"$dir.again.log" 2>&1
  converted=$(count "$dir.again.log" 'Converting picture')
  [ "$converted" = 0 ] || { cat "$dir.again.log"; fail "$generator converted $converted pictures again with none changed"; }

  # Time stamps of a second's grain must still see the picture as newer.
  sleep 1
  touch "$src/pictures/arrow.gif"
  cmake --build "$dir" -j "$jobs" >"$dir.touched.log" 2>&1 || { cat "$dir.touched.log"; fail "the rebuild failed"; }
  grep 'Converting picture' "$dir.touched.log" >"$dir.converted" || true
  if [ "$(wc -l <"$dir.converted")" != 1 ] || ! grep -q 'pictures/arrow\.gif' "$dir.converted"; then
    cat "$dir.touched.log"
    fail "$generator did not convert exactly the touched picture again"
  fi
  "$dir/show_pictures" >/dev/null || fail "show_pictures failed after the rebuild"
  echo "   $pictures pictures converted, none again when unchanged, only the touched one after a touch"
done

echo "-- the generated C as C++"
parts=$scratch/build-Ninja/pictures_pictures
for generated in "$parts"/pictures/*.c; do
  g++ -std=c++17 -Wall -Wextra -pedantic -Werror -x c++ -c "$generated" -o "$scratch/cxx.o"
done
cat >"$scratch/use.cpp" <<'EOF'
// The arrays, compiled as C, used from C++.
#include <cstdio>

#include "pictures.h"

int main() {
  std::printf("%d %d\n", logo[0] == LOGO_WIDTH, tiles[1] == TILES_HEIGHT);
  return logo[0] == LOGO_WIDTH && tiles[1] == TILES_HEIGHT ? 0 : 1;
}
EOF
g++ -std=c++17 -Wall -Wextra -pedantic -Werror -I"$parts" "$scratch/use.cpp" "$scratch/build-Ninja/libpictures.a" \
  -o "$scratch/use"
"$scratch/use" >/dev/null || fail "a C++ program does not see the arrays"

echo "-- cross-compiled for a Cortex-M4 through cortex-m4.cmake"
command -v arm-none-eabi-gcc >/dev/null || fail "arm-none-eabi-gcc is missing (tools/setup.sh installs it)"
m4=$scratch/build-m4
cmake -S "$src" -B "$m4" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cortex-m4.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$m4" -j "$jobs" >"$m4.log" 2>&1 || { cat "$m4.log"; fail "the Cortex-M4 build failed"; }
converted=$(count "$m4.log" 'Converting picture')
[ "$converted" = "$pictures" ] || { cat "$m4.log"; fail "the Cortex-M4 build converted $converted pictures"; }
# Every generated source compiled for the microcontroller, warnings as errors.
for flag in -mcpu=cortex-m4 -mthumb -std=c99 -Wall -Wextra -pedantic -Werror; do
  n=$(grep '"command"' "$m4/compile_commands.json" | grep -c -- " $flag\( \|\"\)" || true)
  [ "$n" = "$pictures" ] || fail "$n of the $pictures Cortex-M4 compilations have $flag"
done
machines=$(arm-none-eabi-readelf -h "$m4/libpictures.a" | grep -c 'Machine: *ARM' || true)
[ "$machines" = "$pictures" ] || fail "libpictures.a holds $machines ARM objects, not $pictures"
# The conversions ran the installed rastify of this machine.
grep -q -- "-DRASTIFY=$prefix/bin/rastify" "$m4/build.ninja" || fail "the Cortex-M4 build does not run $prefix/bin/rastify"
# A toolchain file that keeps packages to the target's root is told where the
# package is, as the README says.
sed 's/CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH/CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY/' "$src/cortex-m4.cmake" \
  >"$scratch/strict-m4.cmake"
grep -q 'PACKAGE ONLY' "$scratch/strict-m4.cmake" || fail "cortex-m4.cmake no longer sets the package mode"
cmake -S "$src" -B "$m4-strict" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$scratch/strict-m4.cmake" \
  -Drastify_DIR="$prefix/lib/cmake/rastify" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$m4-strict" -j "$jobs" >"$m4-strict.log" 2>&1 || { cat "$m4-strict.log"; fail "the strict Cortex-M4 build failed"; }
echo "   $pictures pictures converted by $prefix/bin/rastify, compiled into ARM objects (also with packages kept to the target's root)"

echo "-- a picture that is none, a warning, and two pictures of one name"
bad=$scratch/bad
mkdir -p "$bad/pictures"
cp "$src/pictures/logo.png" "$bad/pictures/"
printf 'not a picture\n' >"$bad/pictures/broken.png"
cat >"$bad/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.17)
project(bad C)
find_package(rastify REQUIRED)
add_library(pictures STATIC)
quor_add_pictures(pictures DIRECTORY pictures PICTURE_SCALES logo.png 0.01)
EOF
cmake -S "$bad" -B "$bad/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
if cmake --build "$bad/build" -- -k 0 >"$bad/build.log" 2>&1; then
  cat "$bad/build.log"
  fail "a picture that is none did not fail the build"
fi
n=$(count "$bad/build.log" "^rastify: cannot read '$bad/pictures/broken\.png': not a GIF, JPEG, PNG, BMP or ICO picture$")
[ "$n" = 1 ] || { cat "$bad/build.log"; fail "the failed build does not say once why broken.png failed"; }
n=$(count "$bad/build.log" "^rastify: warning: the output is empty: '$bad/pictures/logo\.png' (24 x 16 pixels) scaled by 0.01 is 0 x 0 pixels$")
[ "$n" = 1 ] || { cat "$bad/build.log"; fail "rastify's warning was not shown"; }

clash=$scratch/clash
mkdir -p "$clash/pictures"
cp "$src/pictures/logo.png" "$clash/pictures/my-logo.png"
cp "$src/pictures/arrow.gif" "$clash/pictures/my_logo.gif"
sed 's/ PICTURE_SCALES logo.png 0.01//' "$bad/CMakeLists.txt" >"$clash/CMakeLists.txt"
if cmake -S "$clash" -B "$clash/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$clash/configure.log" 2>&1; then
  fail "two pictures of one name did not fail the configuration"
fi
# CMake wraps its messages: the words are read as one line.
expected="the pictures $clash/pictures/my-logo.png and $clash/pictures/my_logo.gif would both be named 'my_logo'"
if ! tr -s ' \n' '  ' <"$clash/configure.log" | grep -qF "$expected"; then
  cat "$clash/configure.log"
  fail "the name clash does not name both pictures"
fi

echo "-- the conversion as a library call, through find_package(Quor) and Quor::rastify"
probe=$scratch/library
mkdir -p "$probe"
cat >"$probe/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(convert_probe CXX)
find_package(Quor REQUIRED)
add_executable(convert_probe convert_probe.cpp)
target_link_libraries(convert_probe PRIVATE Quor::rastify)
EOF
cat >"$probe/convert_probe.cpp" <<'EOF'
// Prints the array of a picture as rastify does, through the library call.
#include <cstdio>

#include <quor/rastify.h>

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  rastify::Result result = rastify::ConvertFile(argv[1], argv[2]);
  if (!result.converted) {
    fprintf(stderr, "%s\n", result.failure.c_str());
    return 1;
  }
  fputs(result.array.c_str(), stdout);
  return 0;
}
EOF
cmake -S "$probe" -B "$probe/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$probe/build" -j "$jobs" >"$probe/build.log" 2>&1 || { cat "$probe/build.log"; fail "the library call did not build"; }
(cd "$probe" && "$probe/build/convert_probe" "$src/pictures/logo.png" logo >library.c &&
  "$prefix/bin/rastify" "$src/pictures/logo.png" logo >program.c)
cmp -s "$probe/library.c" "$probe/program.c" || fail "the library call and the program print different arrays"

echo "check_firmware_example: quor_add_pictures builds the example with Make, Ninja and for a Cortex-M4"
