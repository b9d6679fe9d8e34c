# The installed tree and the Debian package made from it. Two layouts (GRIDZ_INSTALL_LAYOUT):
#   plain   (a prefix of your own)  bin/gridz, bin/gridz-sim, share/gridz/Resources, LICENSE and
#                                   CHANGELOG.md in share/doc/gridz
#   debian  (the package)           games/gridz, games/gridz-sim, share/games/gridz/Resources, the
#                                   copyright file and the changelogs in share/doc/gridz
# Both carry the desktop entry, the icon in the hicolor theme, the AppStream metainfo and the
# manual pages gridz(6) and gridz-sim(6). The programs find the resources relative to their own
# folder, by the path this layout gives them. `cpack` (scripts/package.sh) makes the package.
include(GNUInstallDirs)
include(${CMAKE_SOURCE_DIR}/packaging/project.cmake)
include(${CMAKE_SOURCE_DIR}/packaging/copyright.cmake)

set(GRIDZ_APP_ID com.corvane.gridz)
set(GRIDZ_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(GRIDZ_MADE ${CMAKE_BINARY_DIR}/packaging)
# Installing installs what was built: packaging never builds the tests or the tools on the way.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(GRIDZ_INSTALL_LAYOUT plain CACHE STRING "Install layout: plain (bin/, share/gridz) or debian (games/, share/games/gridz)")
set_property(CACHE GRIDZ_INSTALL_LAYOUT PROPERTY STRINGS plain debian)
if(GRIDZ_INSTALL_LAYOUT STREQUAL "debian")
  set(GRIDZ_PROGRAM_DIR games)
  set(GRIDZ_DATA_DIR share/games/gridz)
elseif(GRIDZ_INSTALL_LAYOUT STREQUAL "plain")
  set(GRIDZ_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  set(GRIDZ_DATA_DIR ${CMAKE_INSTALL_DATADIR}/gridz)
else()
  message(FATAL_ERROR "GRIDZ_INSTALL_LAYOUT is \"${GRIDZ_INSTALL_LAYOUT}\"; it takes plain or debian")
endif()
foreach(dir GRIDZ_PROGRAM_DIR GRIDZ_DATA_DIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} is ${${dir}}: the programs find their resources from their own folder, so "
                        "both must lie under the prefix (relative paths)")
  endif()
endforeach()
file(RELATIVE_PATH resources_from_programs /prefix/${GRIDZ_PROGRAM_DIR} /prefix/${GRIDZ_DATA_DIR}/Resources)
target_compile_definitions(gridz_host_common PRIVATE GRIDZ_INSTALLED_RESOURCES="${resources_from_programs}")

set(programs "")
foreach(program gridz gridz-sim)
  if(TARGET ${program})
    list(APPEND programs ${program})
  endif()
endforeach()
if(programs)
  install(TARGETS ${programs} RUNTIME DESTINATION ${GRIDZ_PROGRAM_DIR})
endif()
# A stripped install (cpack, `cmake --install --strip`) also drops the sections a distribution's
# strip drops, which the plain strip keeps.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${programs})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GRIDZ_PROGRAM_DIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(DIRECTORY ${GRIDZ_RESOURCES}/ DESTINATION ${GRIDZ_DATA_DIR}/Resources)

# What is made from other sources: the manual pages from the programs' help, the metainfo's
# releases and the Debian changelog from CHANGELOG.md; all compressed as the distribution wants.
if(TARGET gridz AND TARGET gridz-sim)
  add_subdirectory(${GRIDZ_PACKAGING}/tools ${CMAKE_BINARY_DIR}/packaging/tools)
  set(made "")
  foreach(program gridz gridz-sim)
    add_custom_command(OUTPUT ${GRIDZ_MADE}/${program}.6 ${GRIDZ_MADE}/${program}.6.gz
      COMMAND gridz-packaging man ${program} ${GRIDZ_RELEASE_DATE} ${PROJECT_VERSION} ${GRIDZ_MADE}/${program}.6
      COMMAND gzip -9nkf ${GRIDZ_MADE}/${program}.6
      DEPENDS gridz-packaging VERBATIM)
    list(APPEND made ${GRIDZ_MADE}/${program}.6.gz)
  endforeach()

  configure_file(${GRIDZ_PACKAGING}/${GRIDZ_APP_ID}.metainfo.xml.in ${GRIDZ_MADE}/${GRIDZ_APP_ID}.metainfo.xml.in @ONLY)
  set(metainfo ${GRIDZ_MADE}/${GRIDZ_APP_ID}.metainfo.xml)
  add_custom_command(OUTPUT ${metainfo}
    COMMAND gridz-packaging metainfo ${metainfo}.in ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${metainfo}
    DEPENDS gridz-packaging ${metainfo}.in ${CMAKE_SOURCE_DIR}/CHANGELOG.md VERBATIM)
  list(APPEND made ${metainfo})

  set(debian_changelog ${GRIDZ_MADE}/changelog.Debian)
  add_custom_command(OUTPUT ${debian_changelog}.gz ${GRIDZ_MADE}/changelog.gz
    COMMAND gridz-packaging debian-changelog ${CMAKE_SOURCE_DIR}/CHANGELOG.md gridz ${GRIDZ_PACKAGE_REVISION}
            ${GRIDZ_MAINTAINER} ${debian_changelog}
    COMMAND gzip -9nf ${debian_changelog}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${GRIDZ_MADE}/changelog
    COMMAND gzip -9nf ${GRIDZ_MADE}/changelog
    DEPENDS gridz-packaging ${CMAKE_SOURCE_DIR}/CHANGELOG.md VERBATIM)
  list(APPEND made ${debian_changelog}.gz ${GRIDZ_MADE}/changelog.gz)

  # Made with the window program, so that whatever builds gridz can install it.
  add_custom_target(gridz_packaging_files ALL DEPENDS ${made})
  add_dependencies(gridz gridz_packaging_files)

  install(FILES ${GRIDZ_MADE}/gridz.6.gz ${GRIDZ_MADE}/gridz-sim.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${GRIDZ_PACKAGING}/${GRIDZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 24 32 48 64 128 256 512)
    install(FILES ${GRIDZ_PACKAGING}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${GRIDZ_APP_ID}.png)
  endforeach()
  if(GRIDZ_INSTALL_LAYOUT STREQUAL "debian")
    gridz_write_copyright(${GRIDZ_MADE}/copyright)
    install(FILES ${GRIDZ_MADE}/copyright ${debian_changelog}.gz ${GRIDZ_MADE}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES ${GRIDZ_PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME gridz)
  endif()
endif()
if(NOT GRIDZ_INSTALL_LAYOUT STREQUAL "debian")
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

include(${GRIDZ_PACKAGING}/deb.cmake)
