# The hosts that need a toolchain of their own: the JVM host (a JDK) and the browser page
# (Emscripten). Each is AUTO (built when its toolchain is found), ON (required: configuring fails
# without it) or OFF (its toolchain is not even looked for). The window build needs neither.
set(GRIDZ_JVM AUTO CACHE STRING "Build the JVM host bridge: AUTO (when a JDK is found), ON or OFF")
set(GRIDZ_WEB OFF CACHE STRING "Build the browser page with Emscripten: AUTO, ON or OFF")
set_property(CACHE GRIDZ_JVM PROPERTY STRINGS AUTO ON OFF)
set_property(CACHE GRIDZ_WEB PROPERTY STRINGS AUTO ON OFF)

# Turns the choice in variable `name` into ON or OFF (a normal variable shadowing the cache entry),
# calling `finder` (from dependencies.cmake) unless the choice is OFF.
macro(gridz_resolve_host name finder what)
  string(TOUPPER "${${name}}" gridz_choice)
  set(gridz_present OFF)
  if(gridz_choice STREQUAL "AUTO" OR ${name})
    cmake_language(CALL ${finder} gridz_present)
  endif()
  if(gridz_choice STREQUAL "AUTO")
    set(${name} ${gridz_present})
    message(STATUS "${name}=AUTO: ${gridz_present}")
  elseif(${name})
    if(NOT gridz_present)
      message(FATAL_ERROR "${name}=ON needs ${what}, which was not found (scripts/setup.sh test "
                          "installs it); configure with -D${name}=OFF to build without it")
    endif()
    set(${name} ON)
  else()
    set(${name} OFF)
  endif()
endmacro()

gridz_resolve_host(GRIDZ_JVM gridz_find_jdk "a JDK (JNI headers, java and javac)")
gridz_resolve_host(GRIDZ_WEB gridz_find_emscripten "Emscripten (emcmake)")

# The browser page is a project of its own, built with Emscripten by its script into build/web/.
if(GRIDZ_WEB)
  add_custom_target(gridz_web ALL
    COMMAND ${CMAKE_SOURCE_DIR}/hosts/web/build.sh
    COMMENT "Building the browser page into build/web/"
    USES_TERMINAL)
endif()
