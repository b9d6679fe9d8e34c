# The desktop window host: its pieces as unit tests, the program itself as process tests, and a
# real window under Xvfb compared with the simulator's picture.
if(NOT GRIDZ_DESKTOP)
  return()
endif()

set(DESKTOP_TESTS ${CMAKE_CURRENT_LIST_DIR})
gridz_test_program(desktop_tests FOLDER desktop LABEL window
  LIBS gridz_desktop_host engine_sdl SDL2::SDL2 SDL2_mixer::SDL2_mixer
  INCLUDES ${CMAKE_SOURCE_DIR}/engine/platform/sdl ${CMAKE_SOURCE_DIR}/engine/src)

# The GPU renderer's frames against the software reference, on a GL context under Xvfb. Mesa keeps
# a few allocations of its own to the end, as in the window tests below.
file(GLOB gpu_test_sources CONFIGURE_DEPENDS ${DESKTOP_TESTS}/gpu/*.cpp)
add_executable(gpu_agreement_tests ${gpu_test_sources})
target_include_directories(gpu_agreement_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/platform/gl
  ${CMAKE_SOURCE_DIR}/engine/src)
target_link_libraries(gpu_agreement_tests PRIVATE gridz_harness engine_sdl engine_gl SDL2::SDL2 GTest::gtest GTest::gtest_main)
gridz_test_script(desktop.gpu_agreement LABEL window TIMEOUT 300
  ENVIRONMENT ${GRIDZ_TEST_ENV} ASAN_OPTIONS=detect_leaks=0
  COMMAND bash ${DESKTOP_TESTS}/with_xvfb.sh $<TARGET_FILE:gpu_agreement_tests>)

# The program under a sanitizer build: SDL's own libraries keep a few allocations to the end.
set(DESKTOP_PROCESS_ENV ${GRIDZ_TEST_ENV} "LSAN_OPTIONS=suppressions=${DESKTOP_TESTS}/lsan.supp:print_suppressions=0")

if(TARGET gridz)
  gridz_test_script(desktop.command_line LABEL window TIMEOUT 120 ENVIRONMENT ${DESKTOP_PROCESS_ENV}
    COMMAND bash ${DESKTOP_TESTS}/command_line_test.sh $<TARGET_FILE:gridz>)
  gridz_test_script(desktop.log_lines LABEL window TIMEOUT 60 ENVIRONMENT ${DESKTOP_PROCESS_ENV}
    COMMAND bash ${DESKTOP_TESTS}/log_lines_test.sh $<TARGET_FILE:gridz>)
  # Under Xvfb SDL loads Mesa's GL driver (also for its software renderer, to choose a visual) and
  # unloads it at exit, so the few bytes Mesa keeps for good cannot be told from a leak: leak checks
  # are off for these runs. The command-line test runs the same code of ours with them on.
  # "default" runs without --renderer: the game's own choice.
  foreach(renderer gpu software default)
    set(env "${DESKTOP_PROCESS_ENV};ASAN_OPTIONS=detect_leaks=0")
    set(asked --renderer ${renderer})
    if(renderer STREQUAL "software")
      list(APPEND env "SDL_RENDER_DRIVER=software")
    elseif(renderer STREQUAL "default")
      set(asked "")
    endif()
    gridz_test_script(desktop.window_${renderer}_renderer LABEL window TIMEOUT 300 ENVIRONMENT ${env}
      COMMAND bash ${DESKTOP_TESTS}/window_test.sh $<TARGET_FILE:gridz> $<TARGET_FILE:gridz-sim> ${asked})
  endforeach()
  # The game's own window on three screen sizes under a window manager: fit, resize, full screen.
  gridz_test_script(desktop.screens LABEL window TIMEOUT 600
    ENVIRONMENT ${DESKTOP_PROCESS_ENV} ASAN_OPTIONS=detect_leaks=0
    COMMAND bash ${DESKTOP_TESTS}/screens_test.sh $<TARGET_FILE:gridz> $<TARGET_FILE:gridz-sim>)
  # The game ended from outside: its X server killed or stopped, each ending signal, a refused
  # second copy. Mesa is loaded as in the window tests above: leak checks off.
  # Keys in the real window: Escape pauses, keys pick, move and drop, Ctrl+Q closes.
  gridz_test_script(desktop.keys LABEL window TIMEOUT 240
    ENVIRONMENT ${DESKTOP_PROCESS_ENV} ASAN_OPTIONS=detect_leaks=0
    COMMAND bash ${DESKTOP_TESTS}/keys_test.sh $<TARGET_FILE:gridz> $<TARGET_FILE:gridz-sim>)
  foreach(ending display_loss signals second_copy)
    gridz_test_script(desktop.${ending} LABEL window TIMEOUT 240
      ENVIRONMENT ${DESKTOP_PROCESS_ENV} ASAN_OPTIONS=detect_leaks=0
      COMMAND bash ${DESKTOP_TESTS}/${ending}_test.sh $<TARGET_FILE:gridz> $<TARGET_FILE:gridz-sim>)
  endforeach()
endif()
