# What the browser build takes from outside the engine, as the same targets the native build finds
# installed: pugixml compiled from third_party/, stb's headers and nlohmann's JSON header from the
# host (Debian's), seen through folders of their own so that the rest of /usr/include (the system's
# libc headers) never shadows Emscripten's.
include(${CMAKE_CURRENT_LIST_DIR}/stb.cmake)

add_library(gridz_pugixml STATIC ${CMAKE_SOURCE_DIR}/third_party/pugixml/pugixml.cpp)
target_include_directories(gridz_pugixml PUBLIC ${CMAKE_SOURCE_DIR}/third_party/pugixml)
target_compile_options(gridz_pugixml PRIVATE -w)  # third-party code, built as it comes
add_library(pugixml::pugixml ALIAS gridz_pugixml)

find_path(GRIDZ_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(GRIDZ_JSON_ONLY ${CMAKE_BINARY_DIR}/json_include)
file(MAKE_DIRECTORY ${GRIDZ_JSON_ONLY})
file(CREATE_LINK ${GRIDZ_JSON_INCLUDE}/nlohmann ${GRIDZ_JSON_ONLY}/nlohmann SYMBOLIC)
add_library(gridz_json INTERFACE)
target_include_directories(gridz_json INTERFACE ${GRIDZ_JSON_ONLY})
add_library(nlohmann_json::nlohmann_json ALIAS gridz_json)
