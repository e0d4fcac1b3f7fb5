#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the form of every C++ file, the links and commands of the README and
# docs/, and runs the static analysis over the game's code (app/, game/ and
# render/); a finding fails with its file and line.
#   tools/check-code.sh           check only
#   tools/check-code.sh --format  format every C++ file in place first
# The analysis reads the compile commands of the default build, and for the web's
# sides of the seams (the *_web.cpp files) those of the web build, with
# Emscripten's target and headers; it configures either when they are not there yet.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(find app game render tests bench -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = --format ]; then
    clang-format -i "${sources[@]}"
fi
clang-format --dry-run --Werror "${sources[@]}"
tools/lib/check-docs.sh

[ -f build/default/compile_commands.json ] || cmake --preset default >/dev/null
mapfile -t game_sources < <(find app game render -name '*.cpp' ! -name '*_web.cpp' | sort)
mapfile -t web_sources < <(find app game render -name '*_web.cpp' | sort)
# clang-tidy counts the warnings it hid in system headers; only findings matter.
clang-tidy -p build/default --quiet "${game_sources[@]}" 2> >(grep -v ' warnings generated\.$' >&2)

if ! command -v em-config >/dev/null; then
    echo "The web files need Emscripten to be analysed: tools/install-deps.sh web" >&2
    exit 1
fi
[ -f build/web/compile_commands.json ] || cmake --preset web >/dev/null
# emcc adds the target and its headers itself; its compile commands do not say them.
clang-tidy -p build/web --quiet --extra-arg=--target=wasm32-unknown-emscripten \
    --extra-arg=--sysroot="$(em-config CACHE)/sysroot" "${web_sources[@]}" \
    2> >(grep -v ' warnings generated\.$' >&2)
echo "format, docs and analysis: clean"
