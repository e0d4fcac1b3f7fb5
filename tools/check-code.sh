#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the form of every C++ file and runs the static analysis over the game's
# code (app/, game/ and render/); a finding fails with its file and line.
#   tools/check-code.sh           check only
#   tools/check-code.sh --format  format every C++ file in place first
# The analysis reads the compile commands of the default build, which it
# configures when they are not there yet.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(find app game render tests bench -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = --format ]; then
    clang-format -i "${sources[@]}"
fi
clang-format --dry-run --Werror "${sources[@]}"

[ -f build/default/compile_commands.json ] || cmake --preset default >/dev/null
mapfile -t game_sources < <(find app game render -name '*.cpp' | sort)
# clang-tidy counts the warnings it hid in system headers; only findings matter.
clang-tidy -p build/default --quiet "${game_sources[@]}" 2> >(grep -v ' warnings generated\.$' >&2)
echo "format and analysis: clean"
