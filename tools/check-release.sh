#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a release rebuilds bit for bit: unpacks the source tarball of this
# tree (the files under version control, as they are now) into two folders at
# different paths, makes the release in each with tools/release.sh, the second
# with another umask, time zone, language and calendar date, and compares their
# SHA256SUMS. On a difference it prints diffoscope's summary of the first
# differing download and fails. The copies share this tree's freeglut for Windows;
# the first links this tree's arm64 sysroot and the second has a copy of its own,
# so that where the sysroot lies must not show in the arm64 package either.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
tools/install-deps.sh arm64
[ -f build/freeglut-windows/install/lib/libglut.a ] || tools/build-windows.sh
. tools/lib/arm64-sysroot.sh
make_arm64_sysroot
. tools/lib/release-source.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SOURCE_DATE_EPOCH=0 write_source_tarball "$work/source.tar.gz"
first=$work/first/brickfall
second=$work/second/in/a/deeper/folder/other-name
for copy in "$first" "$second"; do
    mkdir -p "$copy/build"
    tar -xzf "$work/source.tar.gz" -C "$copy" --strip-components=1
    ln -s "$PWD/build/freeglut-windows" "$copy/build/freeglut-windows"
done
ln -s "$arm64_sysroot" "$first/build/arm64-sysroot"
cp -a "$arm64_sysroot" "$second/build/arm64-sysroot"

# A language that sorts otherwise than C (in Estonian z comes after s), compiled
# here rather than installed.
mkdir "$work/locales"
localedef -i et_EE -f UTF-8 "$work/locales/et_EE.UTF-8"
faketime_library=$(dpkg -L libfaketime | grep -m1 'libfaketime.so.1$')

start=$SECONDS
(cd "$first" && umask 0022 && TZ=UTC LC_ALL=C.UTF-8 tools/release.sh) >"$work/first.log" 2>&1 ||
    { cat "$work/first.log"; exit 1; }
# The second a year and five weeks later, by the calendar clock of every process.
(cd "$second" && umask 0077 && TZ=Asia/Kathmandu LOCPATH=$work/locales LC_ALL=et_EE.UTF-8 \
    LD_PRELOAD=$faketime_library FAKETIME=+400d tools/release.sh) >"$work/second.log" 2>&1 ||
    { cat "$work/second.log"; exit 1; }
echo "two releases made in $((SECONDS - start)) s"

# Without git, the copies' tarballs list what git lists here.
diff <(tar -tzf "$work/source.tar.gz") <(tar -tzf "$first"/dist/*.tar.gz) >/dev/null ||
    { echo "FAIL: the source tarball made without git holds other files" >&2; exit 1; }

if cmp -s "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"; then
    echo "the release rebuilds the same:"
    cat "$first/dist/SHA256SUMS"
    exit 0
fi
echo "FAIL: the two releases differ:" >&2
diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" >&2 || true
differing=
while read -r sum name; do
    grep -qxF "$sum  $name" "$second/dist/SHA256SUMS" || { differing=$name; break; }
done <"$first/dist/SHA256SUMS"
if [ -n "$differing" ] && [ -f "$second/dist/$differing" ]; then
    diffoscope --text - --max-diff-block-lines 20 --max-text-report-size 20000 \
        "$first/dist/$differing" "$second/dist/$differing" >&2 || true
fi
exit 1
