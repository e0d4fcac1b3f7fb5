# SPDX-License-Identifier: MIT
# The same sources give the same program wherever and whenever they are built:
# the build's own folders stay out of the objects (their debug information, and so
# the build ID computed over it, and __FILE__), and a Windows program carries no
# link time. The later map wins, so a build folder inside the sources maps to build.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
