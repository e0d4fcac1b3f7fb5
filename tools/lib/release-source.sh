# SPDX-License-Identifier: MIT
# Sourced, from the top of the sources, by tools/release.sh and
# tools/check-release.sh: the project's version and the source tarball.

project_version() {
    sed -n 's/^project(Brickfall VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt
}

# The files under version control, NUL-separated and sorted. Without git (in an
# unpacked source tarball), every file but dist/ and what .gitignore names, its
# patterns read as names at any depth.
source_files() {
    if [ -e .git ]; then
        git ls-files -z
    else
        local ignored=(-name .git -o -path ./dist) pattern
        while read -r pattern; do
            ignored+=(-o -name "${pattern%/}")
        done < <(grep -v -e '^#' -e '^$' .gitignore)
        find . \( "${ignored[@]}" \) -prune -o -type f -printf '%P\0'
    fi | LC_ALL=C sort -z
}

# write_source_tarball OUT: those files in brickfall-<version>/, in that order,
# owned by root, dated SOURCE_DATE_EPOCH, with modes that follow only whether a
# file is executable; gzip -n leaves out gzip's own name and time.
write_source_tarball() {
    source_files | tar --create --format=gnu --no-recursion --null --files-from=- \
        --owner=0 --group=0 --numeric-owner --mode=a+rX,u+w,go-w --mtime="@${SOURCE_DATE_EPOCH:?}" \
        --transform="s|^|brickfall-$(project_version)/|" | gzip -9n >"$1"
}
