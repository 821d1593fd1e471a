# cmake -DROOT=<source dir> -P layering.cmake
cmake_minimum_required(VERSION 3.25)
# Fails when a layer includes one above it. The layers, bottom up: engine/
# (nothing of src/), src/framework (engine/ and itself), src/core (engine/,
# framework and itself), the game folders, and src/app on top.
if(NOT ROOT)
  message(FATAL_ERROR "layering.cmake: pass -DROOT=<source dir>")
endif()

# layer(DIR ALLOWED...): every "src/..." include of DIR's sources must name
# one of the ALLOWED folders of src/ (none: no include of src/ at all).
set(_bad "")
function(layer dir)
  set(allowed ${ARGN})
  file(GLOB_RECURSE files "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.hpp" "${ROOT}/${dir}/*.h")
  if(NOT files)
    message(FATAL_ERROR "layering.cmake: no sources under ${ROOT}/${dir}")
  endif()
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]src/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "[<\"]src/([^/\">]+)" _ "${line}")
      if(NOT CMAKE_MATCH_1 IN_LIST allowed)
        file(RELATIVE_PATH rel "${ROOT}" "${f}")
        string(STRIP "${line}" line)
        list(APPEND _bad "${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(_bad "${_bad}" PARENT_SCOPE)
endfunction()

layer(engine)
layer(src/framework framework)
layer(src/core framework core)

if(_bad)
  list(JOIN _bad "\n  " text)
  message(FATAL_ERROR "includes that reach a layer above their own:\n  ${text}")
endif()
message(STATUS "layers include downwards only")
