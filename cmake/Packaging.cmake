# A Debian package of the installed files: `cpack -G DEB` in a build folder.
set(CPACK_PACKAGE_NAME brickfall)
set(CPACK_PACKAGE_VENDOR "Brickfall developers")
set(CPACK_PACKAGE_CONTACT "Brickfall developers <brickfall@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-blocks puzzle in a well of cubes")
set(CPACK_PACKAGE_DESCRIPTION "Shift, turn and drop four-cell pieces into a well ten cells wide
and twenty deep, drawn as flat-shaded cubes under a tilted camera that swings
left and right. Full rows slide out and score.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
