# Asset checks that run programs: the committed Resources are what the generator makes, and the
# sound effects are short, loud enough and unclipped.
add_test(NAME assets.regenerated_matches_committed
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_regenerated.sh $<TARGET_FILE:assetgen> ${GRIDZ_RESOURCES})
add_test(NAME assets.sound_effects
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_sounds.sh ${GRIDZ_RESOURCES}/sound)
