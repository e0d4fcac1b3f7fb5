#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes every download of a release, the same bit for bit from the same sources
# whatever the folder, time, time zone, language or umask of the build:
#   dist/brickfall-<version>.tar.gz                the files under version control
#   dist/brickfall_<version>_amd64.deb             the Debian package
#   dist/brickfall_<version>_arm64.deb             the Debian package for arm64
#   dist/brickfall-<version>-windows-x86_64.zip    the Windows program
#   dist/brickfall-<version>-web.zip               the web page, for a static host
#   dist/SHA256SUMS                                for sha256sum -c
# Every time written into them is SOURCE_DATE_EPOCH: the last commit's in a git
# checkout, else the newest entry's of data/changelog (in an unpacked source
# tarball), unless it is set already.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh release

# The package's folders, and the members of its ar archive, take their modes
# from the umask.
umask 022
. tools/lib/release-source.sh
version=$(project_version)
[ -n "$version" ] || { echo "no project VERSION in CMakeLists.txt" >&2; exit 1; }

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
    "tools/build-arm64.sh    build/arm64/brickfall_${version}_arm64.deb"
    "tools/build-windows.sh  build/windows/brickfall-${version}-windows-x86_64.zip"
    "tools/build-web.sh      build/web/brickfall-${version}-web.zip"
)

rm -rf dist
mkdir dist
downloads=("brickfall-$version.tar.gz")
write_source_tarball "dist/${downloads[0]}"
for build in "${builds[@]}"; do
    read -r script artifact <<<"$build"
    "$script"
    cp "$artifact" dist/
    downloads+=("$(basename "$artifact")")
done
cd dist
# The zips list their members in the order the file system gave, with the local
# time: sorted, and at SOURCE_DATE_EPOCH, they come out the same everywhere.
strip-nondeterminism --timestamp "$SOURCE_DATE_EPOCH" -- *.zip
# In the order above, not in the order of the language's alphabet.
sha256sum -- "${downloads[@]}" >SHA256SUMS
echo "release $version (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH):"
cat SHA256SUMS
