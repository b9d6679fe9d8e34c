# The dependency sets the play and test commands install. The install tree and the package are
# checked by tests/install/run.sh, which scripts/test.sh runs on a Release build of its own.
gridz_test_script(install.package_sets LABEL install
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_sets_test.sh ${CMAKE_SOURCE_DIR})

# The packaging tool's pieces (manual pages, changelogs, metainfo releases), where the build makes
# the manual pages (with the window program).
if(TARGET gridz_packaging_text)
  gridz_test_program(packaging_tests FOLDER install LABEL unit
    LIBS gridz_packaging_text gridz_desktop_host gridz_sim_text)
  # Both programs' --help against the manual pages this build made.
  foreach(program gridz gridz-sim)
    gridz_test_script(install.help_and_page.${program} LABEL unit
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/help_and_page_test.py $<TARGET_FILE:${program}>
              ${CMAKE_BINARY_DIR}/packaging/${program}.6.gz)
  endforeach()
endif()
