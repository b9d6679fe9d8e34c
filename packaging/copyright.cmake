# The package's copyright file in the machine-readable form (DEP-5), made from LICENSE so that the
# two cannot differ: its copyright line and its licence text, each licence line indented by one
# space and blank lines written as " .".
function(gridz_write_copyright out)
  # A changed LICENSE configures the build again, which writes the file again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
  if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission is hereby granted.*)$")
    message(FATAL_ERROR "LICENSE is not the MIT licence text this build turns into the package's copyright file")
  endif()
  set(holders "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" text)
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  file(WRITE ${out}.partial
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Gridz
Upstream-Contact: ${GRIDZ_MAINTAINER}
Source: ${GRIDZ_HOMEPAGE}

Files: *
Copyright: ${holders}
License: Expat
Comment: The programs also hold the image reader and writer of stb (stb_image.h and
 stb_image_write.h, from the system's libstb-dev: 2014-2022 Sean Barrett, public domain or
 Expat).

License: Expat
 ${text}
")
  file(RENAME ${out}.partial ${out})
endfunction()
