# The simulator's text side (unit tests) and gridz-sim as a process (command-line tests).
gridz_test_program(sim_text_tests FOLDER sim LABEL unit LIBS gridz_sim_text)

set(sim_expect ${CMAKE_CURRENT_LIST_DIR}/expect.sh)
set(sim_dir ${CMAKE_CURRENT_LIST_DIR})
# gridz_sim_case(NAME STATUS PATTERN STDIN ARGS...): gridz-sim ARGS < STDIN exits with STATUS
# and its output (stdout and stderr) matches the extended regular expression PATTERN.
function(gridz_sim_case name status pattern input)
  gridz_test_script(sim_cli.${name} LABEL scenario
    COMMAND sh ${sim_expect} ${status} ${pattern} ${input} $<TARGET_FILE:gridz-sim> ${ARGN})
endfunction()

gridz_sim_case(help 0 "usage: gridz-sim" /dev/null --help)
gridz_sim_case(help_names_keys 0 "key NAME .*SDL" /dev/null --help)
gridz_sim_case(help_names_pad 0 "pad BUTTON .*game-controller" /dev/null --help)
gridz_sim_case(keys_pick 0 "\"selected\":1,\"highlight\":\\[\\]" ${sim_dir}/keys.sim)
gridz_sim_case(bad_key 2 "stdin:1: unknown key \"Enter\"" ${sim_dir}/bad_key.sim)
gridz_sim_case(version 0 "^gridz-sim ${PROJECT_VERSION}$" /dev/null --version)
gridz_sim_case(unknown_option 2 "unknown option \"--fast\"" /dev/null --fast)
gridz_sim_case(bad_frame 2 "--frame takes WxH" /dev/null --frame 10)
gridz_sim_case(bad_clock 2 "--clock takes S.U" /dev/null --clock x)
gridz_sim_case(bad_set 2 "--set takes KEY=VALUE" /dev/null --set a=b)
gridz_sim_case(missing_value 2 "--data needs a value" /dev/null --data)
gridz_sim_case(missing_script 2 "cannot read the script" /dev/null /nonexistent/script.txt)
gridz_sim_case(bad_line_file 2 "bad_line.sim:4: unknown command \"jump\"" /dev/null ${sim_dir}/bad_line.sim)
gridz_sim_case(bad_line_stdin 2 "stdin:4: unknown command \"jump\"" ${sim_dir}/bad_line.sim)
gridz_sim_case(bad_argument 2 "stdin:2: bad arguments to wait" ${sim_dir}/bad_wait.sim)
gridz_sim_case(script_is_a_folder 2 "cannot read the script .*: it is a folder" /dev/null ${sim_dir})
gridz_sim_case(script_is_a_device 2 "cannot read the script /dev/zero: it is not a regular file" /dev/null /dev/zero)
gridz_sim_case(stdin_past_the_limit 2 "the script is larger than 64 MiB" /dev/zero)
gridz_sim_case(control_bytes_escaped 2 "stdin:2: unknown command \"\\\\x1b\\[31mjump\"$" ${sim_dir}/control_bytes.sim)
gridz_sim_case(state_from_stdin 0 "^\\{\"time\":[0-9.]+,\"score_label\":\"0\"" ${sim_dir}/state.sim)
gridz_sim_case(set_reaches_store 0 "\"usaer_data_last_score\":40" ${sim_dir}/state.sim
  --set usaer_data_last_score=40 --set user_data_game_0_0=3)
gridz_sim_case(bad_snapshot_path 2 "stdin:1: cannot write" ${sim_dir}/bad_snapshot.sim)
gridz_sim_case(no_resources 2 "not a resources folder" ${sim_dir}/state.sim)
set_tests_properties(sim_cli.no_resources PROPERTIES ENVIRONMENT "GRIDZ_RESOURCES=/nonexistent")
gridz_test_script(sim_cli.data_folder_owner_only LABEL scenario
  COMMAND sh ${sim_dir}/data_folder_mode.sh $<TARGET_FILE:gridz-sim>)
gridz_test_script(sim_cli.two_copies_on_one_folder LABEL scenario TIMEOUT 120
  COMMAND sh ${sim_dir}/two_copies.sh $<TARGET_FILE:gridz-sim>)
gridz_test_script(sim_cli.damaged_resources_refused LABEL scenario TIMEOUT 300
  COMMAND sh ${sim_dir}/damaged_resources.sh $<TARGET_FILE:gridz-sim> ${GRIDZ_RESOURCES})

# The game through the harness (with the scenario tests' fixture): stored scores damaged outside
# the game, laid out with --set entries, and the resource list the hosts check against what the
# game loads.
gridz_test_program(sim_game_tests FOLDER sim/game LABEL scenario LIBS gridz_harness
  SOURCES stored_scores_test.cpp game_resources_in_play_test.cpp ../../scenario/scenario_game.cpp
  INCLUDES ${GRIDZ_TESTS_DIR}/scenario)
if(TARGET gridz)
  # The window program refuses the same damage before it makes or opens anything.
  gridz_test_script(sim_cli.damaged_resources_refused_by_gridz LABEL window TIMEOUT 300
    ENVIRONMENT ${GRIDZ_TEST_ENV} SDL_VIDEODRIVER=offscreen
                "LSAN_OPTIONS=suppressions=${GRIDZ_TESTS_DIR}/desktop/lsan.supp:print_suppressions=0"
    COMMAND sh ${sim_dir}/damaged_resources.sh $<TARGET_FILE:gridz-sim> ${GRIDZ_RESOURCES} $<TARGET_FILE:gridz>)
endif()
