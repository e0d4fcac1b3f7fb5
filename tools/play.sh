#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a fresh Debian 12 machine, builds Brickfall and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh play
cmake --preset play
cmake --build --preset play --parallel "$(nproc)"
exec build/play/app/brickfall "$@"
