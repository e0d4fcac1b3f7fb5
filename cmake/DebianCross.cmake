# SPDX-License-Identifier: MIT
# Read by CPack before it packs a cross build: dpkg-shlibdeps, which it runs,
# takes the package's architecture from DEB_HOST_ARCH, and with it the target's
# library folders and objdump.
set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
