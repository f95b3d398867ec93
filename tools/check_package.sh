#!/usr/bin/env bash
# Proves the installed package works for someone else's program: installs a
# build into a temporary prefix, builds examples/hello against it twice (CMake's
# find_package(Quor), then a plain compiler line from pkg-config's quor.pc) and
# runs both on the project's sample picture. When the build has the SDL window
# host, its probe program is built and run the same two ways.
#
#   tools/check_package.sh [BUILD-DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/release}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for installed in bin/rastify bin/rastify-preview bin/bigtool include/quor/quorframework.h; do
  [ -e "$prefix/$installed" ] || { echo "check_package: $installed was not installed" >&2; exit 1; }
done

# Runs one build of hello in the scratch folder (the framework writes quor.log
# where it runs) and checks the JPEG it writes by converting it back.
run_hello() {
  local program=$1 output=$scratch/$2
  (cd "$scratch" && "$program" "$root/resources/sample.png" "$output" 0.5)
  "$prefix/bin/rastify" "$output" hello | head -c 40 | grep -q '^const u16 hello\[\]={' ||
    { echo "check_package: $program wrote no readable picture" >&2; exit 1; }
  # And the array back into a picture.
  "$prefix/bin/rastify" "$output" hello >"$scratch/hello.c"
  (cd "$scratch" && "$prefix/bin/rastify-preview" hello.c >/dev/null && [ -s hello.png ]) ||
    { echo "check_package: rastify-preview wrote no picture" >&2; exit 1; }
}

echo "-- examples/hello through find_package(Quor)"
cmake -S examples/hello -B "$scratch/hello" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/hello" -j "$(nproc)" >/dev/null
run_hello "$scratch/hello/hello" cmake.jpg

echo "-- examples/hello through pkg-config quor"
pc_dir=$(dirname "$(find "$prefix" -name quor.pc | head -n 1)")
read -r -a flags <<<"$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs quor)"
g++ -std=c++17 -O1 examples/hello/hello.cpp "${flags[@]}" -o "$scratch/hello_pc"
run_hello "$scratch/hello_pc" pkgconfig.jpg
echo "check_package: the installed package builds and runs examples/hello both ways"

# Printing through CUPS is installed wherever the build made it. Its probe
# prints nothing: it only proves that the system object prints through CUPS.
if grep -q quor_cups_print "$build/cmake_install.cmake"; then
  for installed in bin/quor-print include/quor/quorcups.h include/quor/quorcups_job.h; do
    [ -e "$prefix/$installed" ] || { echo "check_package: $installed was not installed" >&2; exit 1; }
  done
  "$prefix/bin/quor-print" --help | grep -q '^usage: quor-print --list' ||
    { echo "check_package: quor-print does not run" >&2; exit 1; }
  cups_probe=hosts/cups/tests/package_probe
  echo "-- printing through CUPS through find_package(Quor COMPONENTS cups_print)"
  cmake -S "$cups_probe" -B "$scratch/cups_probe" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$scratch/cups_probe" -j "$(nproc)" >/dev/null
  (cd "$scratch" && "$scratch/cups_probe/cups_print_probe")
  echo "-- printing through CUPS through pkg-config quor-cups-print"
  read -r -a flags <<<"$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs quor-cups-print)"
  g++ -std=c++17 -O1 "$cups_probe/cups_print_probe.cpp" "${flags[@]}" -o "$scratch/cups_probe_pc"
  (cd "$scratch" && "$scratch/cups_probe_pc")
  echo "check_package: the installed printing through CUPS builds and runs both ways"
fi

# The SDL window host is installed wherever the build made it.
grep -q quor_sdl_host "$build/cmake_install.cmake" || exit 0
for installed in include/quor/quorsdl.h include/quor/quorsdl_system.h include/quor/quorsdl_keys.h; do
  [ -e "$prefix/$installed" ] || { echo "check_package: $installed was not installed" >&2; exit 1; }
done
probe=hosts/sdl/tests/package_probe
echo "-- the SDL window host through find_package(Quor COMPONENTS sdl_host)"
cmake -S "$probe" -B "$scratch/probe" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/probe" -j "$(nproc)" >/dev/null
"$scratch/probe/sdl_host_probe"

echo "-- the SDL window host through pkg-config quor-sdl-host"
read -r -a flags <<<"$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs quor-sdl-host)"
g++ -std=c++17 -O1 "$probe/sdl_host_probe.cpp" "${flags[@]}" -o "$scratch/probe_pc"
"$scratch/probe_pc"
echo "check_package: the installed SDL window host builds and runs both ways"

# The gallery: built against the installed host, run on a virtual X server of
# its own through its tour script, which takes a screenshot and ends it.
if ! command -v Xvfb >/dev/null; then
  echo "check_package: the gallery was built but not run: Xvfb is missing (tools/setup.sh installs it)"
  cmake -S examples/gallery -B "$scratch/gallery" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$scratch/gallery" -j "$(nproc)" >/dev/null
  exit 0
fi
echo "-- examples/gallery through find_package(Quor COMPONENTS sdl_host), run under Xvfb"
cmake -S examples/gallery -B "$scratch/gallery" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/gallery" -j "$(nproc)" >/dev/null
bash tools/run_gallery.sh "$scratch/gallery/gallery" examples/gallery/tour.txt "$scratch/shots"
echo "check_package: the gallery ran its tour and took its screenshot"
