# Shared compile settings for every target of the project.
add_library(hexpop_options INTERFACE)
target_compile_options(hexpop_options INTERFACE -Wall -Wextra)
if(HEXPOP_WERROR)
  target_compile_options(hexpop_options INTERFACE -Werror)
endif()
if(HEXPOP_ASSERTS)
  target_compile_definitions(hexpop_options INTERFACE HEXPOP_ASSERTS=1)
endif()
if(HEXPOP_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz targets link its
  # driver (-fsanitize=fuzzer, fuzz/CMakeLists.txt).
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HEXPOP_FUZZ needs clang (g++ has no libFuzzer): use the fuzz preset")
  endif()
  set(_fuzz -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  target_compile_options(hexpop_options INTERFACE ${_fuzz})
  target_link_options(hexpop_options INTERFACE -fsanitize=address,undefined)
elseif(HEXPOP_SANITIZE)
  # float-cast-overflow is not part of "undefined" in g++: a double cast to an
  # integer it does not fit (a JSON 1e300 read as a count) is caught only so.
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined,float-cast-overflow)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND _san -fno-sanitize=function)
  endif()
  target_compile_options(hexpop_options INTERFACE ${_san})
  target_link_options(hexpop_options INTERFACE ${_san})
endif()

# hexpop_module(NAME DIRS dir... [DEPS ...]): a static library of every .cpp below the DIRS.
# Modules glob their folders so new files need no CMake edit.
function(hexpop_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(_srcs)
  foreach(d IN LISTS M_DIRS)
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS "${d}/*.cpp")
    list(APPEND _srcs ${_s})
  endforeach()
  if(NOT _srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE hexpop_options ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC hexpop_options ${M_DEPS})
endfunction()

# hexpop_scratch_home(VAR NAME): in VAR the environment (HOME, XDG_DATA_HOME,
# XDG_CONFIG_HOME) of a test named NAME: folders of its own under the build
# tree, made now, so that a write meant for the player's home lands there.
function(hexpop_scratch_home var name)
  set(_dir "${CMAKE_BINARY_DIR}/test-home/${name}")
  file(MAKE_DIRECTORY "${_dir}/.local/share" "${_dir}/.config")
  set(${var} "HOME=${_dir};XDG_DATA_HOME=${_dir}/.local/share;XDG_CONFIG_HOME=${_dir}/.config" PARENT_SCOPE)
endfunction()

# hexpop_scratch_homes(): every test added so far in the current folder gets
# its scratch home. Call it at the end of each CMakeLists.txt that adds tests
# with add_test (it appends to what set_tests_properties gave them);
# hexpop_test_dir gives its tests theirs itself.
function(hexpop_scratch_homes)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(t IN LISTS _tests)
    hexpop_scratch_home(_home ${t})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "${_home}")
  endforeach()
endfunction()

# hexpop_test_dir(NAME DIR [ONE_PROCESS] [DEPS ...]): one GoogleTest binary of every .cpp
# below DIR. Each case is its own ctest entry, or with ONE_PROCESS the binary is a
# single entry (for suites whose cases share expensive set-up).
function(hexpop_test_dir name dir)
  cmake_parse_arguments(T "ONE_PROCESS" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE hexpop_options ${T_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HEXPOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}" HEXPOP_GEN_ASSETS="${HEXPOP_GEN_ASSETS}"
    HEXPOP_BINARY_DIR="${CMAKE_BINARY_DIR}")
  hexpop_scratch_home(_home ${name})
  set(_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${_home}")
  if(T_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}")
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${_env}")
  endif()
endfunction()
