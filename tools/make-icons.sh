#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the icon's derived files from data/brickfall.xpm, the one we edit.
# Installs ImageMagick and icoutils when they are missing. Run it and commit the
# results.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh icons
cd data

strip=(-strip -define png:exclude-chunks=date,time)
convert brickfall.xpm "${strip[@]}" brickfall-32.png
# Nearest neighbour, so the cubes stay crisp: 192 and 512 are for the page that
# a phone puts on its home screen (app/web/brickfall.webmanifest).
for size in 64 128 192 512; do
    convert brickfall.xpm -filter point -resize ${size}x${size} "${strip[@]}" brickfall-$size.png
done
# The program file's icon is the classic kind: 32 x 32 at 4 bits a pixel, a
# 16-entry palette and an AND mask for the transparent pixels.
icotool --create --bit-depth=4 --output=brickfall.ico brickfall-32.png
