# The data directory as hostile hands leave it, through the program: a second
# hexpop on a directory in use stops at once with one line; a store that is
# there but cannot be read (a directory, a FIFO, a link to /dev/zero or out of
# the directory, a file over 16 MB, mode 000 for an ordinary user) is left
# exactly as it is, said once, shown as a toast, and the run ends with status 3.
# Needs HEXPOP (the program) and WORK (a scratch directory).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy)
set(failures "")

# Two processes: one holds the directory (until killed), the next start on it,
# headless and as a window, stops with the line and status 1.
set(locked "${WORK}/locked")
execute_process(
  COMMAND ${env} timeout -k 5 60 sh -c [[
    "$1" --headless --frames 0 --data-dir "$2" >/dev/null 2>&1 &
    holder=$!
    i=0
    while [ ! -s "$2/hexpop.lock" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done
    "$1" --headless --frames 30 --data-dir "$2"; echo "status $?" >&2
    "$1" --frames 30 --data-dir "$2"; echo "status $?" >&2
    kill $holder; wait $holder
    echo "holder $holder" >&2
  ]] sh "${HEXPOP}" "${locked}"
  ERROR_VARIABLE err)
string(REGEX MATCH "holder ([0-9]+)" _ "${err}")
set(line "hexpop: the data directory ${locked} is in use by process ${CMAKE_MATCH_1}")
if(NOT err STREQUAL "${line}\nstatus 1\n${line}\nstatus 1\nholder ${CMAKE_MATCH_1}\n")
  set(failures "${failures}\n  a second hexpop on a directory in use: not one line and status 1 each:\n${err}")
endif()

# run(NAME <dir> [WRAP cmd...]): the program headless on <dir>; the status must
# be 3, one line must say the settings file cannot be read, the toast must show.
function(run name dir)
  cmake_parse_arguments(R "" "" "WRAP" ${ARGN})
  execute_process(
    COMMAND ${env} HOME=${dir} ${R_WRAP} timeout -k 5 60 "${HEXPOP}" --headless --frames 30 --data-dir "${dir}"
            --trace "${dir}/run.trace"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(REPLACE ";" "," text "${err}")  # a ';' would split a line into two list items
  string(REGEX MATCHALL "The settings file [^\n]* cannot be read [^\n]*it is left as it is" said "${text}")
  list(LENGTH said count)
  set(toast "")
  if(EXISTS "${dir}/run.trace")
    file(STRINGS "${dir}/run.trace" toast REGEX "\"op\":\"show\",\"panel\":\"MsgPanel\"")
  endif()
  file(GLOB kept "${dir}/settings.json.*")
  if(NOT rc STREQUAL "3" OR NOT count EQUAL 1 OR NOT toast OR kept)
    set(failures "${failures}\n  ${name}: status ${rc} (not 3), ${count} lines saying so (not 1), toast '${toast}', kept aside '${kept}':\n${err}"
        PARENT_SCOPE)
  endif()
endfunction()

set(d "${WORK}/directory")
file(MAKE_DIRECTORY "${d}/settings.json/inside")
run("a directory" "${d}")
if(NOT IS_DIRECTORY "${d}/settings.json/inside")
  set(failures "${failures}\n  a directory in place of settings.json was not left alone")
endif()

set(d "${WORK}/fifo")
file(MAKE_DIRECTORY "${d}")
execute_process(COMMAND mkfifo "${d}/settings.json")
run("a FIFO" "${d}")

foreach(kind zero outside)
  set(d "${WORK}/${kind}")
  file(MAKE_DIRECTORY "${d}")
  if(kind STREQUAL "zero")
    set(target /dev/zero)
  else()
    set(target "${WORK}/outside.json")
    file(WRITE "${target}" "{\"user_data\": \"elsewhere\"}\n")
  endif()
  file(CREATE_LINK "${target}" "${d}/settings.json" SYMBOLIC)
  run("a link to ${target}" "${d}")
  set(now "")
  if(IS_SYMLINK "${d}/settings.json")
    file(READ_SYMLINK "${d}/settings.json" now)
  endif()
  if(NOT now STREQUAL target)
    set(failures "${failures}\n  the link to ${target} was not left alone")
  endif()
endforeach()

set(d "${WORK}/large")
file(MAKE_DIRECTORY "${d}")
execute_process(COMMAND truncate -s 17M "${d}/settings.json")
run("a file of 17 MB" "${d}")
file(SIZE "${d}/settings.json" size)
if(NOT size EQUAL 17825792)
  set(failures "${failures}\n  the 17 MB settings.json is now ${size} bytes")
endif()

# Mode 000 stops an ordinary user only: root runs it as nobody when it can.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(d "${WORK}/mode000")
set(record "{\"user_data\": \"the player's progress\"}\n")
file(MAKE_DIRECTORY "${d}")
file(WRITE "${d}/settings.json" "${record}")
set(wrap "")
set(can ON)
if(uid STREQUAL "0")
  find_program(SETPRIV setpriv)
  execute_process(COMMAND id -u nobody RESULT_VARIABLE no_nobody OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${SETPRIV} --reuid=nobody --regid=nogroup --clear-groups test -x "${HEXPOP}"
                  RESULT_VARIABLE no_access OUTPUT_QUIET ERROR_QUIET)
  if(SETPRIV AND no_nobody EQUAL 0 AND no_access EQUAL 0)
    execute_process(COMMAND chown -R nobody: "${d}")
    set(wrap ${SETPRIV} --reuid=nobody --regid=nogroup --clear-groups)
  else()
    set(can OFF)
    message(STATUS "mode 000 skipped: root, and no way to run the program as nobody")
  endif()
endif()
if(can)
  execute_process(COMMAND chmod 000 "${d}/settings.json")
  run("mode 000" "${d}" WRAP ${wrap})
  execute_process(COMMAND chmod 644 "${d}/settings.json")
  file(READ "${d}/settings.json" now)
  if(NOT now STREQUAL record)
    set(failures "${failures}\n  the mode 000 settings.json now holds '${now}'")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "data directory checks failed:${failures}")
endif()
message(STATUS "the data directory checks behaved")
