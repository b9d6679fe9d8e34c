# Packs the game's resources for the page: every file under SOURCE (sorted, so the same bytes make
# the same package) end to end into OUTPUT, and OUTPUT.json naming each file's place in it with the
# package's size and SHA-256, which the page checks before it hands the files to the game.
#   cmake -DSOURCE=Resources -DMOUNT=/Resources -DOUTPUT=gridz.data -P pack_data.cmake
foreach(variable SOURCE MOUNT OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "pack_data.cmake needs -D${variable}=...")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "pack_data.cmake: no files under ${SOURCE}")
endif()

set(paths "")
set(entries "")
set(offset 0)
foreach(file IN LISTS files)
  file(SIZE ${SOURCE}/${file} size)
  math(EXPR end "${offset} + ${size}")
  list(APPEND paths ${SOURCE}/${file})
  list(APPEND entries "{\"path\":\"${MOUNT}/${file}\",\"start\":${offset},\"end\":${end}}")
  set(offset ${end})
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${paths} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pack_data.cmake: could not write ${OUTPUT}")
endif()
file(SHA256 ${OUTPUT} digest)
list(JOIN entries "," joined)
file(WRITE ${OUTPUT}.json "{\"size\":${offset},\"sha256\":\"${digest}\",\"files\":[${joined}]}\n")
