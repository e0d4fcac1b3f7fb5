# SPDX-License-Identifier: MIT
# Sourced, from the top of the sources, by tools/build-arm64.sh: make_arm64_sysroot
# unpacks Debian 12's arm64 packages that the cross build and its tests need into
# build/arm64-sysroot, fetched through a private apt configuration in
# build/arm64-apt (the machine's own dpkg architectures and apt sources stay as
# they are). A finished sysroot is kept for next time.
. tools/lib/private-apt.sh

arm64_sysroot=$PWD/build/arm64-sysroot

# What the program, the tests and the benchmarks link with (the C library's
# headers too, since a compiler given a sysroot takes them from there), and what
# the end-to-end tests run it with: Mesa's drivers and the fake clock.
arm64_sysroot_packages=(libc6-dev libgl-dev libglut-dev libgtest-dev libbenchmark-dev
                        libgl1-mesa-dri libfaketime)

make_arm64_sysroot() {
    # A sysroot made from the same list is kept; the list it was made from is its
    # last file written.
    [ "$(cat "$arm64_sysroot/DEBIAN/packages" 2>/dev/null)" = "${arm64_sysroot_packages[*]}" ] && return 0
    local apt_dir=$PWD/build/arm64-apt deb link target
    rm -rf "$arm64_sysroot" "$apt_dir"
    private_apt_setup "$apt_dir" deb arm64
    apt-get -q "${private_apt[@]}" update
    # Against the empty status of the private configuration nothing counts as
    # installed, so apt fetches the whole closure of dependencies.
    apt-get -q -y "${private_apt[@]}" install --download-only --no-install-recommends \
        "${arm64_sysroot_packages[@]}"
    mkdir -p "$arm64_sysroot/DEBIAN"
    local control=$apt_dir/control
    for deb in "$apt_dir"/cache/archives/*.deb; do
        dpkg-deb -x "$deb" "$arm64_sysroot"
        # dpkg-shlibdeps finds the libraries here with no package of the machine's
        # owning them, and so takes their dependencies from the symbols and shlibs
        # files of the package tree they lie in: this one's DEBIAN folder, which
        # holds those of every package unpacked.
        rm -rf "$control" && dpkg-deb -e "$deb" "$control"
        [ ! -f "$control/symbols" ] || cat "$control/symbols" >>"$arm64_sysroot/DEBIAN/symbols.new"
        [ ! -f "$control/shlibs" ] || cat "$control/shlibs" >>"$arm64_sysroot/DEBIAN/shlibs.new"
    done
    rm -rf "$control"
    # An absolute link points into the machine's own root: made relative, it points
    # inside the sysroot wherever that lies.
    while IFS= read -r -d '' link; do
        target=$(readlink "$link")
        [[ $target == /* ]] || continue
        ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$arm64_sysroot$target")" "$link"
    done < <(find "$arm64_sysroot" -type l -print0)
    mv "$arm64_sysroot/DEBIAN/symbols.new" "$arm64_sysroot/DEBIAN/symbols"
    mv "$arm64_sysroot/DEBIAN/shlibs.new" "$arm64_sysroot/DEBIAN/shlibs"
    echo "${arm64_sysroot_packages[*]}" >"$arm64_sysroot/DEBIAN/packages"
}
