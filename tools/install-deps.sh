#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Brickfall needs and that are not there yet.
#   tools/install-deps.sh play   what building and running the game needs
#   tools/install-deps.sh test   that, and what the tests need
#   tools/install-deps.sh bench  that, and what the benchmarks need
#   tools/install-deps.sh package  that, and what cpack needs for the Debian package
#   tools/install-deps.sh screenshot  what tools/screenshot.sh needs
#   tools/install-deps.sh icons    what tools/make-icons.sh needs
#   tools/install-deps.sh font     what tools/make-font.sh needs
#   tools/install-deps.sh windows  what tools/build-windows.sh needs
#   tools/install-deps.sh arm64    what tools/build-arm64.sh needs, and its tests under QEMU
#   tools/install-deps.sh release  what tools/release.sh needs besides those two
#   tools/install-deps.sh web      what tools/build-web.sh needs
#   tools/install-deps.sh web-test  what the browser tests need besides the test group
#   tools/install-deps.sh web-bench  that, and what tools/bench-web.sh needs
# Runs apt-get through sudo when not root; touches nothing when all is installed.
set -euo pipefail

play_packages=(g++ cmake make libgl-dev libglut-dev libgl1-mesa-dri)
# cpack's DEB generator works out the dependencies with dpkg-shlibdeps and file.
package_packages=(dpkg-dev file)
# Besides the test tools: what checks the package (lintian, hardening-check from
# devscripts, the manual page linters), the formatter and the analyser, and what
# plays and reads the Windows build, and what varies and compares two releases.
test_packages=(libgtest-dev xvfb xauth libx11-dev libxtst-dev libfaketime
               desktop-file-utils appstream "${package_packages[@]}"
               lintian devscripts mandoc groff-base clang-format clang-tidy
               wine wine64 icoutils imagemagick locales diffoscope-minimal)
bench_packages=(libbenchmark-dev xvfb xdotool procps)
screenshot_packages=(xvfb xdotool imagemagick libfaketime)
icons_packages=(imagemagick icoutils)
# The font's source, what turns it into text, and the formatter of the table.
font_packages=(xfonts-base pcf2bdf clang-format)
# The cross compiler, and dpkg-source to unpack freeglut's Debian source package.
windows_packages=(g++-mingw-w64-x86-64 cmake make dpkg-dev)
# The cross compiler and its binutils (the cross strip and objdump, which
# dpkg-shlibdeps uses), dpkg-dev for dpkg-shlibdeps, what fetches and checks the
# arm64 packages of the sysroot, and QEMU to run the arm64 programs here.
arm64_packages=(g++-aarch64-linux-gnu binutils-aarch64-linux-gnu cmake make dpkg-dev file
                debian-archive-keyring qemu-user-static)
# The time of the last commit or of the changelog's newest entry, and what
# normalises the zips.
release_packages=(git dpkg-dev strip-nondeterminism)
# Emscripten, which brings its clang, binaryen and a node to run its JavaScript tools.
# Python serves the page in tools/play-web.sh.
web_packages=(emscripten cmake make python3)
# The browser, and npm for the test driver's packages (nodejs and npm only when no
# npm is there: a node from elsewhere may bring its own npm, which Debian's conflicts with).
web_test_packages=(chromium)
command -v npm >/dev/null || web_test_packages+=(nodejs npm)
web_bench_packages=("${web_test_packages[@]}" xvfb libfaketime strace)

case "${1:-}" in
    play) wanted=("${play_packages[@]}") ;;
    test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
    bench) wanted=("${play_packages[@]}" "${bench_packages[@]}") ;;
    package) wanted=("${play_packages[@]}" "${package_packages[@]}") ;;
    screenshot) wanted=("${play_packages[@]}" "${screenshot_packages[@]}") ;;
    icons) wanted=("${icons_packages[@]}") ;;
    font) wanted=("${font_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    arm64) wanted=("${arm64_packages[@]}") ;;
    release) wanted=("${release_packages[@]}") ;;
    web) wanted=("${web_packages[@]}") ;;
    web-test) wanted=("${web_test_packages[@]}") ;;
    web-bench) wanted=("${play_packages[@]}" "${web_bench_packages[@]}") ;;
    *) echo "usage: $0 play|test|bench|package|screenshot|icons|font|windows|arm64|release|web|web-test|web-bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
# Another install (a desktop's updater, a second build) may hold apt's locks for a
# while: wait for them rather than fail.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${wait_for_lock[@]}" update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y --no-install-recommends "${missing[@]}"
