# The installed tree: the programs in bin/, the resources in share/gridz/Resources (where gridz
# looks beside its own bin/ folder), the desktop entry, the icon in the hicolor theme, the
# AppStream metainfo and the man page. `cpack` turns it into a Debian package.
include(GNUInstallDirs)

set(GRIDZ_APP_ID com.corvane.gridz)
set(GRIDZ_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
# Installing installs what was built: packaging never builds the tests or the tools on the way.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

foreach(program gridz gridz-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# The programs find this folder as ../share/gridz/Resources from their own.
install(DIRECTORY ${GRIDZ_RESOURCES}/ DESTINATION share/gridz/Resources)

install(FILES ${GRIDZ_PACKAGING}/${GRIDZ_APP_ID}.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${GRIDZ_PACKAGING}/icons/${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${GRIDZ_APP_ID}.png)
endforeach()

configure_file(${GRIDZ_PACKAGING}/${GRIDZ_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${GRIDZ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${GRIDZ_APP_ID}.metainfo.xml DESTINATION share/metainfo)
configure_file(${GRIDZ_PACKAGING}/gridz.6.in ${CMAKE_BINARY_DIR}/packaging/gridz.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/gridz.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: gridz_<version>_<arch>.deb, its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Gridz developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block puzzle on a 10 by 10 board")
set(CPACK_PACKAGE_DESCRIPTION "Drag pieces from a tray of three onto a 10 by 10 board; full rows
and columns clear and score. The game is saved after every move and resumes where you left it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Gridz developers <developers@gridz.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
include(CPack)
