#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a fresh Debian 12 machine, builds Brickfall and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
# Emscripten already, since the code check analyses the web files with it.
tools/install-deps.sh web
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

# The web page, built with Emscripten, then played in headless Chromium and its
# zip checked. The default build takes in the browser tests once the page is
# there, so it is configured and built again after the page is made.
tools/build-web.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"
ctest --preset web
