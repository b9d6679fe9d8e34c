# The hosts' toolkit: the command-line grammar, the resource look-up and the state's JSON.
gridz_test_program(host_tests FOLDER host LABEL unit LIBS gridz_host_common gridz_game_state)
