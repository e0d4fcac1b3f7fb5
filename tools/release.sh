#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes every download of a release, the same bit for bit from the same sources
# whatever the folder, time, time zone, language or umask of the build:
#   dist/brickfall-<version>.tar.gz                the files under version control
#   dist/brickfall_<version>_amd64.deb             the Debian package
#   dist/brickfall-<version>-windows-x86_64.zip    the Windows program
#   dist/SHA256SUMS                                for sha256sum -c
# Every time written into them is SOURCE_DATE_EPOCH: the last commit's in a git
# checkout, else the newest entry's of data/changelog (in an unpacked source
# tarball), unless it is set already.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh release

umask 022
export TZ=UTC LC_ALL=C.UTF-8
version=$(sed -n 's/^project(Brickfall VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no project VERSION in CMakeLists.txt" >&2; exit 1; }

# The files under version control. Without git, everything but what git would
# ignore (the .gitignore patterns, read as names at any depth) and dist/.
source_files() {
    if [ -e .git ]; then
        git ls-files -z
    else
        local ignored=(-name .git -o -path ./dist) pattern
        while read -r pattern; do
            ignored+=(-o -name "${pattern%/}")
        done < <(grep -v -e '^#' -e '^$' .gitignore)
        find . \( "${ignored[@]}" \) -prune -o -type f -printf '%P\0'
    fi | sort -z
}

if [ -e .git ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "warning: changes not committed; the downloads hold them, but no commit does" >&2
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if [ -e .git ]; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -S Timestamp)
    fi
fi
export SOURCE_DATE_EPOCH

# Each download but the sources: the script that makes it, and where it leaves it.
builds=(
    "tools/package.sh        build/deb/brickfall_${version}_amd64.deb"
    "tools/build-windows.sh  build/windows/brickfall-${version}-windows-x86_64.zip"
)

rm -rf dist
mkdir dist
source_files | tar --create --format=gnu --no-recursion --null --files-from=- \
    --owner=0 --group=0 --numeric-owner --mode=a+rX,u+w,go-w --mtime="@$SOURCE_DATE_EPOCH" \
    --transform="s|^|brickfall-$version/|" | gzip -9n >"dist/brickfall-$version.tar.gz"
for build in "${builds[@]}"; do
    read -r script artifact <<<"$build"
    "$script"
    cp "$artifact" dist/
done
# The zips list their members in the order the file system gave, with the local
# time: sorted, and at SOURCE_DATE_EPOCH, they come out the same everywhere.
strip-nondeterminism --timestamp "$SOURCE_DATE_EPOCH" dist/*.zip
(cd dist && sha256sum -- * >SHA256SUMS)
echo "release $version (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH):"
cat dist/SHA256SUMS
