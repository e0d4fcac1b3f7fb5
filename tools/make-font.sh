#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes render/font_9x15.cpp, the glyphs of the 9 x 15 bitmap font for the web
# build, whose GLUT has no bitmap fonts. The source is the public-domain X11
# misc-fixed 9x15 in ISO 8859-1, from Debian's xfonts-base; pcf2bdf turns it into
# text. Installs those and clang-format when they are missing. Run it and commit
# the result.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh font

font=/usr/share/fonts/X11/misc/9x15-ISO8859-1.pcf.gz
out=render/font_9x15.cpp

# Every glyph of the font is a 9 x 15 cell whose bottom three rows lie below the
# baseline ("BBX 9 15 0 -3"); the table keeps that cell as it stands.
zcat "$font" | pcf2bdf | awk '
    /^FONTBOUNDINGBOX / && $0 != "FONTBOUNDINGBOX 9 15 0 -3" { print "unexpected cell: " $0 > "/dev/stderr"; exit 1 }
    /^ENCODING / { code = $2 }
    /^BBX / && $0 != "BBX 9 15 0 -3" { print "glyph " code " is not a full cell: " $0 > "/dev/stderr"; exit 1 }
    /^BITMAP/ { rows = ""; inBitmap = 1; next }
    /^ENDCHAR/ { if (code >= 0 && code < 256) glyph[code] = rows; inBitmap = 0; next }
    inBitmap { rows = rows (rows == "" ? "" : ", ") "0x" $1 }
    END {
        print "// SPDX-License-Identifier: MIT"
        print "// Made by tools/make-font.sh from the X11 misc-fixed 9x15 font (ISO 8859-1), which"
        print "// is in the public domain. Do not edit: remake it."
        print "#include \"font_9x15.h\""
        print ""
        print "const std::uint16_t font9x15[kFontGlyphs][kGlyphRows] = {"
        for (c = 0; c < 256; ++c)
            print "    {" (c in glyph ? glyph[c] : "0") "},  // " c
        print "};"
    }' | clang-format --assume-filename="$out" >"$out.new"
mv "$out.new" "$out"
