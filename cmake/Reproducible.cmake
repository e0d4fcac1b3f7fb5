# SPDX-License-Identifier: MIT
# The same sources give the same program wherever and whenever they are built:
# the build's own folders stay out of the objects (their debug information, and so
# the build ID computed over it, and __FILE__), and the Windows linker writes no
# time into the program (the strip when CPack packs it writes SOURCE_DATE_EPOCH,
# or the time without it). The later map wins: a build folder inside the sources
# maps to build.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
# A cross build's headers come from its sysroot, whose path the compiler writes
# with links resolved (a release check links one sysroot into both its copies):
# mapped to the root, they read as the target machine's own, wherever it lies.
if(CMAKE_SYSROOT)
    file(REAL_PATH "${CMAKE_SYSROOT}" sysroot)
    add_compile_options(-ffile-prefix-map=${sysroot}/=/)
endif()
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
