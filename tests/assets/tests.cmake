# The generated artwork and sounds: what the game loads from Resources/ (unit tests), that the
# committed Resources are what the generator makes, and that the sound effects are short, loud
# enough and unclipped.
gridz_test_program(asset_tests FOLDER assets LABEL unit LIBS gridz_game)
gridz_test_script(assets.regenerated_matches_committed LABEL unit
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_regenerated.sh $<TARGET_FILE:assetgen> ${GRIDZ_RESOURCES})
gridz_test_script(assets.sound_effects LABEL unit
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_sounds.sh ${GRIDZ_RESOURCES}/sound)
