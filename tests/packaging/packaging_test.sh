#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks of what a desktop installs, of the Debian package, and of the Windows
# program and its zip:
#   packaging_test.sh icon|entries|manual|install SOURCE_DIR BUILD_DIR
#   packaging_test.sh package|lintian|hardening SOURCE_DIR DEB_FILE
#   packaging_test.sh windows SOURCE_DIR BRICKFALL_EXE
set -euo pipefail
what=$1 source=$2 build=$3
data=$source/data
app_id=org.brickfall.Brickfall

fail() { echo "FAIL: $*" >&2; exit 1; }

# The files an install holds, relative to its prefix, with the program in the
# given folder.
expected_files() {
    printf '%s\n' \
        "$1/brickfall" \
        share/applications/$app_id.desktop \
        share/doc/brickfall/changelog.gz \
        share/doc/brickfall/copyright \
        share/icons/hicolor/128x128/apps/$app_id.png \
        share/icons/hicolor/32x32/apps/$app_id.png \
        share/icons/hicolor/64x64/apps/$app_id.png \
        share/man/man6/brickfall.6.gz \
        share/metainfo/$app_id.metainfo.xml | sort
}

png_size() {  # width and height from the PNG header
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${hex:0:8})) $((16#${hex:8:8}))"
}

# Lintian will not run as root without a remark, so as root it runs as nobody, from
# a folder that nobody may enter (the checkout may be in root's home).
as_unprivileged() {
    if [ "$(id -u)" -eq 0 ]; then
        (cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp "$@")
    else
        "$@"
    fi
}

case $what in
icon)
    # The XPM is the icon's source: "width height colours characters-per-pixel".
    read -r width height colours _ < <(grep -m1 -oE '"[0-9]+ [0-9]+ [0-9]+ [0-9]+"' "$data/brickfall.xpm" | tr -d '"')
    [ "$width $height" = "32 32" ] || fail "icon is $width x $height, not 32 x 32"
    [ "$colours" -le 16 ] || fail "icon has $colours colours, more than 16"
    rows=$(grep -cE '^"[^"]{32}",?$' "$data/brickfall.xpm")
    [ "$rows" -eq 32 ] || fail "icon has $rows pixel rows of 32"
    for size in 32 64 128; do
        [ "$(png_size "$data/brickfall-$size.png")" = "$size $size" ] ||
            fail "$size-pixel PNG is $(png_size "$data/brickfall-$size.png")"
    done
    # An .ico of one image (reserved 0, type 1, count 1), 32 x 32 in 16 colours, one
    # plane, 4 bits a pixel.
    [ "$(od -An -tu1 -N14 "$data/brickfall.ico" | xargs)" = "0 0 1 0 1 0 32 32 16 0 1 0 4 0" ] || fail "ico header"
    ;;
entries)
    desktop-file-validate "$data/$app_id.desktop"
    grep -qx 'Categories=Game;BlocksGame;' "$data/$app_id.desktop" || fail "categories"
    grep -qx 'Terminal=false' "$data/$app_id.desktop" || fail "terminal"
    # The one remark kept: the capital letter in the id, which stays as it is.
    remarks=$(appstreamcli validate --pedantic --no-net --no-color "$data/$app_id.metainfo.xml" |
              grep -E '^[EWIP]: ' | grep -v ' cid-contains-uppercase-letter ' || true)
    [ -z "$remarks" ] || fail "metainfo: $remarks"
    ;;
manual)
    [ -z "$(mandoc -T lint "$data/brickfall.6" 2>&1)" ] || fail "mandoc: $(mandoc -T lint "$data/brickfall.6" 2>&1)"
    [ -z "$(groff -ww -z -man -t "$data/brickfall.6" 2>&1)" ] || fail "groff: $(groff -ww -z -man -t "$data/brickfall.6" 2>&1)"
    ;;
install)
    # A plain install keeps the program in bin/, for a prefix such as ~/.local.
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    cmake --install "$build" --prefix "$stage/usr" >/dev/null
    diff <(expected_files bin) <(cd "$stage/usr" && find . -type f | sed 's|^\./||' | sort) || fail "installed files differ"
    [ -x "$stage/usr/bin/brickfall" ] || fail "program not executable"
    ;;
package)
    deb=$build
    diff <(expected_files games | sed 's|^|usr/|') \
         <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort) || fail "packaged files differ"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
    dpkg-deb -f "$deb" Depends | grep -q libglut || fail "dependencies not computed: $(dpkg-deb -f "$deb" Depends)"
    dpkg-deb -f "$deb" Description | grep -q OpenGL || fail "the description does not say it needs OpenGL"
    ;;
lintian)
    deb=$build
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    cp "$deb" "$copy/" && chmod -R a+rX "$copy"
    said=$(as_unprivileged lintian --pedantic -I -E --display-experimental "$copy/$(basename "$deb")" 2>&1) ||
        fail "lintian failed: $said"
    [ -z "$said" ] || fail "lintian: $said"
    ;;
hardening)
    deb=$build
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' EXIT
    dpkg-deb -x "$deb" "$unpacked"
    # hardening-check disassembles with objdump: for another architecture's program,
    # that architecture's objdump goes first on the PATH.
    architecture=$(dpkg-deb -f "$deb" Architecture)
    if [ "$architecture" != "$(dpkg --print-architecture)" ]; then
        mkdir "$unpacked/tools"
        ln -s "$(command -v "$(dpkg-architecture -a"$architecture" -qDEB_HOST_GNU_TYPE 2>/dev/null)-objdump")" \
            "$unpacked/tools/objdump"
        PATH=$unpacked/tools:$PATH
    fi
    # Debian 12's own start files carry no control-flow protection, so none is asked.
    hardening-check --nocfprotection "$unpacked/usr/games/brickfall" || fail "hardening"
    sections=$(readelf -SW "$unpacked/usr/games/brickfall")
    ! grep -qE ' \.(comment|note) ' <<<"$sections" || fail "the program keeps .comment or .note"
    ! grep -q ' \.symtab ' <<<"$sections" || fail "the program is not stripped"
    ;;
windows)
    exe=$build
    zip=$(ls "$(dirname "$(dirname "$exe")")"/brickfall-*-windows-x86_64.zip)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A GUI program that needs no DLL beside it: it imports Windows' own alone.
    x86_64-w64-mingw32-objdump -p "$exe" >"$work/headers"
    grep -qE '^Subsystem.*\(Windows GUI\)' "$work/headers" || fail "not a GUI program"
    system_dlls=" ADVAPI32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OPENGL32.DLL USER32.DLL WINMM.DLL "
    for dll in $(awk '/DLL Name:/ {print toupper($3)}' "$work/headers"); do
        [[ $system_dlls == *" $dll "* ]] || fail "imports $dll"
    done
    # One icon, GLUT_ICON, of one image: 32 x 32 in 16 colours, the pixels of the XPM.
    resources=$(wrestool -l "$exe")
    [ "$(grep -c . <<<"$resources")" -eq 2 ] || fail "resources: $resources"
    grep -q -- "--type=14 --name='GLUT_ICON' " <<<"$resources" || fail "no group icon GLUT_ICON: $resources"
    wrestool -x --type=14 --name=GLUT_ICON -o "$work/icon.ico" "$exe"
    [ "$(icotool -l "$work/icon.ico")" = "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" ] ||
        fail "icon images: $(icotool -l "$work/icon.ico")"
    icotool -x -o "$work/icon.png" "$work/icon.ico"
    differing=$(compare -metric AE "$data/brickfall.xpm" "$work/icon.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "icon differs from the XPM in $differing pixels"
    # The zip holds the program, the licence and the keys, in a folder of their own.
    diff <(printf '%s\n' LICENSE.txt README.txt brickfall.exe) \
         <(cmake -E tar tf "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort) || fail "zip contents"
    ;;
*)
    fail "unknown check $what"
    ;;
esac
echo "ok: $what"
