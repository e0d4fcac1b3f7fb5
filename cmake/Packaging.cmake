# SPDX-License-Identifier: MIT
# The packages: on Windows a zip for players, for the web a zip of the page for a
# static host, elsewhere a Debian package of the installed files (tools/package.sh
# makes it with the deb presets).
set(CPACK_PACKAGE_NAME brickfall)
set(CPACK_PACKAGE_VENDOR "The Brickfall developers")
if(EMSCRIPTEN)
    # The page and everything it loads, in one folder (app/web/WebPage.cmake).
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME brickfall-${PROJECT_VERSION}-web)
    include(CPack)
    return()
endif()
set(CPACK_STRIP_FILES ON)
if(WIN32)
    # The program, the licence and the keys.
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME brickfall-${PROJECT_VERSION}-windows-x86_64)
    include(CPack)
    return()
endif()

# Whoever publishes a package sets this to themselves; the default is a placeholder.
set(BRICKFALL_MAINTAINER "The Brickfall developers <maintainer@example.org>"
    CACHE STRING "The Maintainer of the Debian package, as Name <address>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "${BRICKFALL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRICKFALL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-blocks puzzle in a well of cubes")
set(CPACK_PACKAGE_DESCRIPTION "Shift, turn and drop four-cell pieces into a well ten cells wide
and twenty deep, drawn as flat-shaded cubes under a tilted camera that swings
left and right. Full rows slide out and score.
.
The game needs a display with OpenGL.")
# Debian strips its programs of the compiler's notes as well as of their symbols.
set(CPACK_BRICKFALL_STRIP "${CMAKE_STRIP}")
set(CPACK_BRICKFALL_PROGRAM "${CMAKE_INSTALL_BINDIR}/brickfall")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake)
if(CMAKE_CROSSCOMPILING)
    # A package for the target's architecture, its dependencies worked out by
    # dpkg-shlibdeps for that architecture (DebianCross.cmake) from the libraries
    # of the sysroot. No package of this machine owns those, so dpkg-shlibdeps reads
    # their symbols and shlibs files from the sysroot's DEBIAN folder, where
    # tools/lib/arm64-sysroot.sh gathers them from every package it unpacks.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${BRICKFALL_DEBIAN_ARCHITECTURE})
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
        ${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE} ${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
endif()
include(CPack)
