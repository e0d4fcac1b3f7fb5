#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a fresh Debian 12 machine, builds Brickfall and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

for group in test web web-test; do
    tools/install-deps.sh "$group"
done
# The web page first: the default build takes in the browser tests once it is
# there, and the code check analyses the web files with its compile commands.
tools/build-web.sh
cmake --preset default
# The code's form and the static analysis first: they take seconds.
tools/check-code.sh
cmake --build --preset default --parallel "$(nproc)"
ctest --preset default

# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan

# The Windows program, cross-built, then played under Wine and its files checked.
tools/build-windows.sh
ctest --preset windows

# The arm64 program and package, cross-built, then under QEMU: the tests that need
# no display, then the scenarios played on Xvfb with the arm64 Mesa, and the
# package's checks.
tools/build-arm64.sh
ctest --preset arm64
ctest --preset arm64-e2e

# The web page played in headless Chromium, and its zip checked.
ctest --preset web

# Every download of a release, made twice from two copies of the sources in other
# folders, with another umask, time zone, language and date, comes out the same.
tools/check-release.sh
