# What the hosts read from the game: its state as the simulator's `state` line and the page's
# debug state print it (read from the running game, written and read back as JSON), and the list
# of resources it loads with the check every host runs over them before the game starts. The
# native and the browser builds both make it.
set(GRIDZ_STATE_DIR ${CMAKE_CURRENT_LIST_DIR})

# gridz_add_game_state(TARGET GAME_TARGET JSON_TARGET): the state library on GAME_TARGET, with
# JSON_TARGET (or an include folder) giving nlohmann's header.
function(gridz_add_game_state target game json)
  add_library(${target} STATIC
    ${GRIDZ_STATE_DIR}/src/state_read.cpp ${GRIDZ_STATE_DIR}/src/state_json.cpp ${GRIDZ_STATE_DIR}/src/game_scene.cpp
    ${GRIDZ_STATE_DIR}/src/json_text.cpp ${GRIDZ_STATE_DIR}/src/game_resources.cpp)
  target_include_directories(${target} PUBLIC ${GRIDZ_STATE_DIR}/include)
  target_link_libraries(${target} PUBLIC ${game} ${json})
endfunction()
