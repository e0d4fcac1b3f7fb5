#!/usr/bin/env bash
# Remakes the icon's derived files from data/brickfall.xpm, the one we edit.
# Needs ImageMagick (apt-get install imagemagick). Run it and commit the results.
set -euo pipefail
cd "$(dirname "$0")/../data"

strip=(-strip -define png:exclude-chunks=date,time)
convert brickfall.xpm "${strip[@]}" brickfall-32.png
convert brickfall.xpm -filter point -resize 64x64 "${strip[@]}" brickfall-64.png  # nearest neighbour
convert brickfall.xpm brickfall.ico
