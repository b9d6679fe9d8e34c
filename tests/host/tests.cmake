# The hosts' toolkit: the command-line grammar, the resource look-up and the state's JSON.
if(TARGET gridz_game_state)
  gridz_test_folder(host_tests host gridz_host_common gridz_game_state)
endif()
