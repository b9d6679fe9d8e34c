# The browser page in headless Chromium (tests/web/run.sh builds the page and serves it on
# 127.0.0.1), when the build makes the page. It runs alone: Chromium wants the machine to itself.
if(GRIDZ_WEB)
  gridz_test_script(browser.page LABEL browser TIMEOUT 900
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run.sh)
  set_tests_properties(browser.page PROPERTIES RUN_SERIAL ON)
endif()
