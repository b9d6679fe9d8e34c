# The dependency sets the play and test commands install. The install tree and the package are
# checked by tests/install/run.sh, which scripts/test.sh runs on a Release build of its own.
gridz_test_script(install.package_sets LABEL install
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_sets_test.sh ${CMAKE_SOURCE_DIR})
