# SPDX-License-Identifier: MIT
# Run by CPack on the staged files, before it makes the Debian package: strips the
# program as Debian strips its own, without the .comment and .note sections.
execute_process(
    COMMAND "${CPACK_BRICKFALL_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded
            "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_BRICKFALL_PROGRAM}"
    COMMAND_ERROR_IS_FATAL ANY)
