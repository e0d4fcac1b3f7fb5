#!/usr/bin/env bash
# Checks of what a desktop installs:
#   packaging_test.sh icon|entries|install|package SOURCE_DIR BUILD_DIR
set -euo pipefail
what=$1 source=$2 build=$3
data=$source/data
app_id=org.brickfall.Brickfall

fail() { echo "FAIL: $*" >&2; exit 1; }

# The files an install holds, relative to its prefix.
expected_files() {
    printf '%s\n' \
        bin/brickfall \
        share/applications/$app_id.desktop \
        share/icons/hicolor/32x32/apps/$app_id.png \
        share/icons/hicolor/64x64/apps/$app_id.png \
        share/metainfo/$app_id.metainfo.xml
}

png_size() {  # width and height from the PNG header
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${hex:0:8})) $((16#${hex:8:8}))"
}

case $what in
icon)
    # The XPM is the icon's source: "width height colours characters-per-pixel".
    read -r width height colours _ < <(grep -m1 -oE '"[0-9]+ [0-9]+ [0-9]+ [0-9]+"' "$data/brickfall.xpm" | tr -d '"')
    [ "$width $height" = "32 32" ] || fail "icon is $width x $height, not 32 x 32"
    [ "$colours" -le 16 ] || fail "icon has $colours colours, more than 16"
    rows=$(grep -cE '^"[^"]{32}",?$' "$data/brickfall.xpm")
    [ "$rows" -eq 32 ] || fail "icon has $rows pixel rows of 32"
    [ "$(png_size "$data/brickfall-32.png")" = "32 32" ] || fail "32-pixel PNG is $(png_size "$data/brickfall-32.png")"
    [ "$(png_size "$data/brickfall-64.png")" = "64 64" ] || fail "64-pixel PNG is $(png_size "$data/brickfall-64.png")"
    # An .ico: reserved 0, type 1, then the first image's width and height bytes.
    [ "$(od -An -tu1 -N8 "$data/brickfall.ico" | xargs)" = "0 0 1 0 1 0 32 32" ] || fail "ico header"
    ;;
entries)
    desktop-file-validate "$data/$app_id.desktop"
    grep -qx 'Categories=Game;BlocksGame;' "$data/$app_id.desktop" || fail "categories"
    grep -qx 'Terminal=false' "$data/$app_id.desktop" || fail "terminal"
    appstreamcli validate --no-net "$data/$app_id.metainfo.xml"
    ;;
install)
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    cmake --install "$build" --prefix "$stage/usr" >/dev/null
    diff <(expected_files) <(cd "$stage/usr" && find . -type f | sed 's|^\./||' | sort) || fail "installed files differ"
    [ -x "$stage/usr/bin/brickfall" ] || fail "program not executable"
    ;;
package)
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    (cd "$out" && cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null)
    deb=$(ls "$out"/*.deb)
    diff <(expected_files | sed 's|^|usr/|') \
         <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort) || fail "packaged files differ"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
    dpkg-deb -f "$deb" Depends | grep -q libglut || fail "dependencies not computed: $(dpkg-deb -f "$deb" Depends)"
    ;;
*)
    fail "unknown check $what"
    ;;
esac
echo "ok: $what"
