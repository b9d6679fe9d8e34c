# The monkey (random play through the simulator harness) and the crash-kill test (gridz-sim
# killed at random moments on one data folder). GRIDZ_MONKEY_STEPS sets the monkey's steps,
# GRIDZ_MONKEY_SEED replays a run, GRIDZ_CRASH_ROUNDS and GRIDZ_CRASH_SEED do the same for kills.

set(monkey_dir ${CMAKE_CURRENT_LIST_DIR})
add_executable(monkey_tests
  ${monkey_dir}/monkey_config.cpp ${monkey_dir}/saved_game.cpp ${monkey_dir}/save_tracker.cpp
  ${monkey_dir}/node_census.cpp ${monkey_dir}/invariants.cpp ${monkey_dir}/monkey_moves.cpp
  ${monkey_dir}/monkey_run.cpp ${monkey_dir}/monkey_test.cpp)
target_link_libraries(monkey_tests PRIVATE gridz_harness GTest::gtest GTest::gtest_main)
target_include_directories(monkey_tests PRIVATE ${monkey_dir})
gtest_discover_tests(monkey_tests PROPERTIES ENVIRONMENT "${GRIDZ_TEST_ENV}" TIMEOUT 900
  DISCOVERY_TIMEOUT 60)

add_executable(monkey_crash_tests
  ${monkey_dir}/saved_game.cpp ${monkey_dir}/child_process.cpp
  ${monkey_dir}/crash_rounds.cpp ${monkey_dir}/crash_kill_test.cpp)
target_link_libraries(monkey_crash_tests PRIVATE gridz_harness GTest::gtest GTest::gtest_main)
target_include_directories(monkey_crash_tests PRIVATE ${monkey_dir})
target_compile_definitions(monkey_crash_tests PRIVATE GRIDZ_SIM_PROGRAM="$<TARGET_FILE:gridz-sim>")
add_dependencies(monkey_crash_tests gridz-sim)
gtest_discover_tests(monkey_crash_tests PROPERTIES ENVIRONMENT "${GRIDZ_TEST_ENV}" TIMEOUT 600
  DISCOVERY_TIMEOUT 60)
