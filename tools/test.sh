#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Brickfall and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
cmake --preset default
cmake --build --preset default --parallel "$(nproc)"
ctest --preset default

# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan
