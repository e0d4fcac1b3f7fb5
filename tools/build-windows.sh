#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the Windows program on Debian 12 and packs it for players:
#   build/windows/app/brickfall.exe
#   build/windows/brickfall-<version>-windows-x86_64.zip
# The game links freeglut in whole, built here for Windows from Debian's own source
# package. That source is fetched through a private apt configuration under build/
# (tools/lib/private-apt.sh: the machine's apt sources stay as they are, and their
# Debian mirror serves it), and the build is kept for next time.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh windows

freeglut=$PWD/build/freeglut-windows
if [ ! -f "$freeglut/install/lib/libglut.a" ]; then
    rm -rf "$freeglut"
    mkdir -p "$freeglut/source"
    . tools/lib/private-apt.sh
    private_apt_setup "$freeglut/apt" deb-src
    apt-get -q "${private_apt[@]}" update
    (cd "$freeglut/source" && apt-get -q "${private_apt[@]}" source freeglut)
    # FREEGLUT_REPLACE_GLUT gives the usual GL/glut.h and libglut.a.
    cmake -S "$(echo "$freeglut"/source/freeglut-*/)" -B "$freeglut/build" \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_REPLACE_GLUT=ON \
        -DFREEGLUT_BUILD_DEMOS=OFF -DCMAKE_INSTALL_PREFIX="$freeglut/install"
    cmake --build "$freeglut/build" --parallel "$(nproc)"
    cmake --install "$freeglut/build"
fi

# Configure, build and pack with the windows presets.
cmake --workflow --preset windows
