# Run by ctest: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME name folders of this
# test's own under the build tree, as every test's do, so that no test can
# write into the home of whoever runs the suite.
#   cmake -DBUILD=<build tree> -P scratch_home.cmake
foreach(var HOME XDG_DATA_HOME XDG_CONFIG_HOME)
  set(value "$ENV{${var}}")
  string(FIND "${value}/" "${BUILD}/test-home/" at)
  if(NOT at EQUAL 0 OR NOT IS_DIRECTORY "${value}")
    message(FATAL_ERROR "${var} is '${value}', not a folder under ${BUILD}/test-home/")
  endif()
endforeach()
