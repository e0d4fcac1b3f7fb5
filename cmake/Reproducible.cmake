# SPDX-License-Identifier: MIT
# The same sources give the same program wherever and whenever they are built:
# the build's own folders stay out of the objects (their debug information, and so
# the build ID computed over it, and __FILE__), and the Windows linker writes no
# time into the program (the strip when CPack packs it writes SOURCE_DATE_EPOCH,
# or the time without it). The later map wins: a build folder inside the sources
# maps to build.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
