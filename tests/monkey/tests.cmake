# The monkey (random play through the simulator harness) and the crash-kill test (gridz-sim
# killed at random moments on one data folder). GRIDZ_MONKEY_STEPS sets the monkey's steps,
# GRIDZ_MONKEY_SEED replays a run, GRIDZ_CRASH_ROUNDS and GRIDZ_CRASH_SEED do the same for kills.
gridz_test_program(monkey_tests FOLDER monkey LABEL monkey LIBS gridz_harness TIMEOUT 900
  SOURCES monkey_config.cpp saved_game.cpp save_tracker.cpp node_census.cpp invariants.cpp
          monkey_moves.cpp monkey_run.cpp monkey_test.cpp)

gridz_test_program(monkey_crash_tests FOLDER monkey LABEL monkey LIBS gridz_harness TIMEOUT 600
  SOURCES saved_game.cpp child_process.cpp crash_rounds.cpp crash_kill_test.cpp
  DEFINITIONS GRIDZ_SIM_PROGRAM="$<TARGET_FILE:gridz-sim>")
add_dependencies(monkey_crash_tests gridz-sim)
