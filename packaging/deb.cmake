# The Debian package, made by cpack from the debian layout's install tree:
# gridz_<version>-<revision>_<arch>.deb, its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${GRIDZ_PACKAGE_REVISION})
set(CPACK_PACKAGE_VENDOR "The Gridz developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block puzzle on a 10 by 10 board")
# The extended description: lines within 80 columns, as the package's control file shows them.
set(CPACK_PACKAGE_DESCRIPTION "Drag pieces from a tray of three onto a 10 by 10 board; full rows and
columns clear and score. When no piece left in the tray fits, the game is
over. The game is saved after every move and resumes where you left it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRIDZ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GRIDZ_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A package of the plain layout would put the programs in /usr/bin, where a distribution keeps
# no games: cpack refuses it with a word on what to do.
if(NOT GRIDZ_INSTALL_LAYOUT STREQUAL "debian")
  set(CPACK_PROJECT_CONFIG_FILE ${GRIDZ_MADE}/refuse_plain_layout.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "message(FATAL_ERROR \"this build installs the plain layout (bin/); the package needs "
    "-DGRIDZ_INSTALL_LAYOUT=debian, as scripts/package.sh configures it\")\n")
endif()
include(CPack)
