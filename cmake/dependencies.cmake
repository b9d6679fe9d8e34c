# Every library and toolchain the native build uses is found here, once. What only an optional
# part needs is looked for only when that part is built: a build without tests needs no
# GoogleTest, one without the JVM host no JDK.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/stb.cmake)

if(GRIDZ_DESKTOP)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_mixer REQUIRED)
endif()
if(GRIDZ_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(GRIDZ_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The JDK for the JVM host: JNI headers (JNI_INCLUDE_DIRS), java and javac (Java_JAVA_EXECUTABLE,
# Java_JAVAC_EXECUTABLE). Debian installs more than one JDK, so JAVA_HOME picks 17 unless the
# caller set it. A macro: what the finders set stays in the caller's scope.
macro(gridz_find_jdk found)
  if(NOT DEFINED ENV{JAVA_HOME} AND IS_DIRECTORY /usr/lib/jvm/java-17-openjdk-amd64)
    set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
  endif()
  find_package(JNI QUIET)
  find_package(Java 17 QUIET COMPONENTS Runtime Development)
  if(JNI_FOUND AND Java_FOUND)
    set(${found} ON)
  else()
    set(${found} OFF)
  endif()
endmacro()

# Emscripten for the browser page, which hosts/web/build.sh builds as a project of its own.
macro(gridz_find_emscripten found)
  find_program(GRIDZ_EMCMAKE emcmake)
  if(GRIDZ_EMCMAKE)
    set(${found} ON)
  else()
    set(${found} OFF)
  endif()
endmacro()
