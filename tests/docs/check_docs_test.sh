#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The docs check against a small tree with one fault of each kind, and the same
# tree mended: it must name each fault with its file and line, and pass the mended one.
#   check_docs_test.sh SOURCE_DIR
set -euo pipefail
check=$1/tools/lib/check-docs.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/docs" "$tree/tools/lib"
touch "$tree/LICENSE" "$tree/tools/play.sh" "$tree/tools/lib/helper.sh"
chmod +x "$tree/tools/play.sh"
cat >"$tree/README.md" <<'PAGE'
# A game
<img src="docs/picture.png" alt="the game">
[guide](docs/guide.md), [licence](LICENSE), [site](https://example.org/), [top](#a-game)
Play with `tools/play.sh`, test with tools/test.sh.
PAGE
cat >"$tree/docs/guide.md" <<'PAGE'
Back to the [front page](../README.md#a-game); see [the missing page](missing.md#part).
    tools/lib/helper.sh --now
PAGE

expected='README.md:2: link to docs/picture.png, which does not exist
README.md:4: tools/test.sh does not exist
docs/guide.md:1: link to missing.md, which does not exist
docs/guide.md:2: tools/lib/helper.sh may not be run (chmod +x)
4 fault(s) in the README and docs/'
if actual=$("$check" "$tree" 2>&1); then
    echo "FAIL: the check passed a tree with four faults" >&2
    exit 1
fi
[ "$actual" = "$expected" ] || { printf 'FAIL: the check said\n%s\ninstead of\n%s\n' "$actual" "$expected" >&2; exit 1; }

touch "$tree/tools/test.sh" "$tree/docs/missing.md" "$tree/docs/picture.png"
chmod +x "$tree/tools/test.sh" "$tree/tools/lib/helper.sh"
"$check" "$tree" || { echo "FAIL: the check failed the mended tree" >&2; exit 1; }
echo "the docs check names each fault and passes the mended tree"
