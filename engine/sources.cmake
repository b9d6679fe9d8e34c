# The engine's core, one folder per module. It needs no platform: every backend is a target of its
# own in platform/<backend>/.
set(GRIDZ_ENGINE_MODULES actions assets core host input render scene settings stage ui)
set(GRIDZ_ENGINE_SOURCES "")
foreach(module IN LISTS GRIDZ_ENGINE_MODULES)
  set(folder ${CMAKE_CURRENT_LIST_DIR}/src/${module})
  if(NOT IS_DIRECTORY ${folder})
    message(FATAL_ERROR "the engine module folder ${folder} is missing")
  endif()
  file(GLOB module_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(APPEND GRIDZ_ENGINE_SOURCES ${module_sources})
endforeach()
