#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the game for Debian's arm64 on an amd64 Debian 12 and packs it:
#   build/arm64/app/brickfall
#   build/arm64/brickfall_<version>_arm64.deb
# It builds against Debian 12's own arm64 libraries, unpacked into
# build/arm64-sysroot (tools/lib/arm64-sysroot.sh) and kept for next time. The
# tests then run under QEMU:
#   ctest --preset arm64       the rules, drawing, allocation and soak tests
#   ctest --preset arm64-e2e   the scenarios on Xvfb and the package's checks
#                              (from the default build: cmake --preset default first)
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh arm64
. tools/lib/arm64-sysroot.sh
make_arm64_sysroot

# Configure, build and pack with the arm64 presets.
cmake --workflow --preset arm64
