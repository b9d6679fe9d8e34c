# The hosts that need a toolchain of their own: the JVM host (a JDK) and the browser page
# (Emscripten). Each is AUTO (built when its toolchain is found), ON (required: configuring fails
# without it) or OFF. The window build needs neither.
set(GRIDZ_JVM AUTO CACHE STRING "Build the JVM host bridge: AUTO (when a JDK is found), ON or OFF")
set(GRIDZ_WEB OFF CACHE STRING "Build the browser page with Emscripten: AUTO, ON or OFF")
set_property(CACHE GRIDZ_JVM PROPERTY STRINGS AUTO ON OFF)
set_property(CACHE GRIDZ_WEB PROPERTY STRINGS AUTO ON OFF)

function(gridz_jdk_present out)
  if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
    set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
  endif()
  find_package(JNI QUIET)
  find_package(Java 17 QUIET COMPONENTS Runtime Development)
  if(JNI_FOUND AND Java_FOUND)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

function(gridz_emscripten_present out)
  find_program(GRIDZ_EMCMAKE emcmake)
  if(GRIDZ_EMCMAKE)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# Turns the choice in variable `name` into ON or OFF (a normal variable shadowing the cache entry).
function(gridz_resolve_host name probe what)
  string(TOUPPER "${${name}}" choice)
  if(choice STREQUAL "AUTO" OR ${name})
    cmake_language(CALL ${probe} present)
  endif()
  if(choice STREQUAL "AUTO")
    set(${name} ${present} PARENT_SCOPE)
    message(STATUS "${name}=AUTO: ${present}")
  elseif(${name})
    if(NOT present)
      message(FATAL_ERROR "${name}=ON needs ${what}, which was not found (scripts/setup.sh test "
                          "installs it); configure with -D${name}=OFF to build without it")
    endif()
    set(${name} ON PARENT_SCOPE)
  else()
    set(${name} OFF PARENT_SCOPE)
  endif()
endfunction()

gridz_resolve_host(GRIDZ_JVM gridz_jdk_present "a JDK (JNI headers, java and javac)")
gridz_resolve_host(GRIDZ_WEB gridz_emscripten_present "Emscripten (emcmake)")

# The browser page is a project of its own, built with Emscripten by its script into build/web/.
if(GRIDZ_WEB)
  add_custom_target(gridz_web ALL
    COMMAND ${CMAKE_SOURCE_DIR}/hosts/web/build.sh
    COMMENT "Building the browser page into build/web/"
    USES_TERMINAL)
endif()
