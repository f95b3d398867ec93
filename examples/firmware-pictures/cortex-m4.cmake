# A toolchain file for a Cortex-M4 microcontroller with Debian's
# gcc-arm-none-eabi and libnewlib-arm-none-eabi:
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cortex-m4.cmake ...
#
# Libraries and headers come from the target's root only; programs, and the
# packages that bring programs for build steps (rastify's), from the machine
# that builds.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_C_FLAGS_INIT "-mcpu=cortex-m4 -mthumb")
# No operating system to link a test program for: the compiler is tried on a
# static library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-none-eabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
