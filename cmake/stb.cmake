# stb's single-file image libraries (Debian's libstb-dev, in /usr/include/stb), headers only, as the
# target gridz::stb. The browser build includes this file too: the headers are the host's, which
# Emscripten's own search (inside its sysroot) would not find.
find_path(GRIDZ_STB_INCLUDE_DIR stb_image.h PATHS /usr/include PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
add_library(gridz::stb INTERFACE IMPORTED)
target_include_directories(gridz::stb INTERFACE ${GRIDZ_STB_INCLUDE_DIR})
