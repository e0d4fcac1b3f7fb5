#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game as a web page with Emscripten on Debian 12 and packs it for a
# static host:
#   build/web/app/brickfall.html  the page, with everything it loads beside it
#   build/web/brickfall-<version>-web.zip
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh web
# Configure, build and pack with the web presets.
cmake --workflow --preset web
