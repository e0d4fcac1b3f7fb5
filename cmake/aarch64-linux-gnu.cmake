# SPDX-License-Identifier: MIT
# Cross-building for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, against
# CMAKE_SYSROOT: Debian 12's arm64 packages unpacked under build/ (the arm64 preset
# names it; tools/build-arm64.sh makes it). Libraries, headers and packages are
# looked for only there, never among the build machine's own. The programs run
# here under QEMU, with that folder as their root for the loader and libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BRICKFALL_DEBIAN_ARCHITECTURE arm64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${CMAKE_SYSROOT})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
