# The program as a user runs it: each bad command line gets one clear error
# line and a non-zero status, errors are printed once, a failed save shows in
# the status, Esc quits, there is no window without a display, and SIGTERM
# never leaves the program hanging.
# Needs HEXPOP (the program) and WORK (a scratch directory).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/a_file" "not a directory\n")
file(WRITE "${WORK}/escape.jsonl" "{\"frame\": 5, \"key\": \"Escape\"}\n")
file(WRITE "${WORK}/bad.jsonl" "{\"frame\": 1, \"down\": [1, 2]}\n{oops\n")
file(WRITE "${WORK}/no_fonts.conf" "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n")

set(failures "")
set(n 0)
# expect(STATUS <code> [MATCH <regex>] [ENV k=v...] [WRAP cmd...] ARGS <args...>):
# runs the program (under WRAP, by default a 30 s timeout); the status must be
# <code>, and <regex>, when given, must match one line of its error output
# exactly once (the same text twice is a failure).
function(expect)
  cmake_parse_arguments(E "" "STATUS;MATCH" "ENV;WRAP;ARGS" ${ARGN})
  math(EXPR i "${n} + 1")
  set(n ${i} PARENT_SCOPE)
  if(NOT E_WRAP)
    set(E_WRAP timeout -k 5 30)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            SDL_AUDIODRIVER=dummy ${E_ENV} ${E_WRAP} "${HEXPOP}" ${E_ARGS}
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(problem "")
  if(NOT rc STREQUAL E_STATUS)
    set(problem "exited with ${rc}, not ${E_STATUS}")
  elseif(E_MATCH)
    string(REPLACE ";" "," text "${err}")  # a ';' would split a line into two list items
    string(REGEX MATCHALL "[^\n]*${E_MATCH}[^\n]*" lines "${text}")
    list(LENGTH lines count)
    if(NOT count EQUAL 1)
      set(problem "printed ${count} lines matching '${E_MATCH}', not one")
    endif()
  endif()
  if(problem)
    set(failures "${failures}\n  hexpop ${E_ARGS}: ${problem}\n${err}" PARENT_SCOPE)
  endif()
endfunction()

set(H --headless --data-dir "${WORK}/data")
expect(STATUS 2 MATCH "error: --frames must be 0" ARGS ${H} --frames -5)
expect(STATUS 2 MATCH "error: --screenshot-frame 50 comes after the last frame" ARGS ${H} --frames 10 --screenshot-frame 50 --screenshot "${WORK}/x.png")
expect(STATUS 2 MATCH "error: --screenshot-frame needs --screenshot" ARGS ${H} --screenshot-frame 5)
expect(STATUS 2 MATCH "error: --assets .*: no such directory" ARGS ${H} --assets "${WORK}/nowhere")
expect(STATUS 2 MATCH "error: --assets .* is not a directory" ARGS ${H} --assets "${WORK}/a_file")
expect(STATUS 2 MATCH "error: unknown scene 'nosuch'. the scenes are 0.start, " ARGS ${H} --scene nosuch)
expect(STATUS 2 MATCH "error: The following argument was not expected: --nosuch" ARGS ${H} --nosuch)
expect(STATUS 1 MATCH "could not be read" ARGS ${H} --frames 5 --script "${WORK}/missing.jsonl")
expect(STATUS 1 MATCH "bad.jsonl: input script line 2" ARGS ${H} --frames 5 --script "${WORK}/bad.jsonl")
# No font installed (fontconfig knows none): the game says so instead of drawing blank buttons.
expect(STATUS 1 MATCH "error: no font can be opened: fontconfig finds no installed font" ENV FONTCONFIG_FILE=${WORK}/no_fonts.conf
       ARGS ${H} --frames 5)
# A data directory that cannot be made: the settings cannot be saved, said once, status 3.
expect(STATUS 3 MATCH "(Cannot save the settings store|Settings: not saving over)" ARGS --headless --frames 5 --data-dir "${WORK}/a_file/data")
# Esc, unclaimed (the showcase has no use for it), quits after its frame: the
# run ends well before its 600 frames. The game's scenes claim it (a quit
# question on the loading screen and the map, the exit dialog in a level).
expect(STATUS 0 ARGS ${H} --scene showcase --script "${WORK}/escape.jsonl" --trace "${WORK}/escape_trace.jsonl")
file(STRINGS "${WORK}/escape_trace.jsonl" back REGEX "\"kind\":\"back\"")
if(NOT back MATCHES "\"frame\":5,.*\"claimed\":false")
  set(failures "${failures}\n  Esc at frame 5 was not seen as an unclaimed back press: '${back}'")
endif()
expect(STATUS 0 ARGS ${H} --frames 30 --script "${WORK}/escape.jsonl" --trace "${WORK}/escape_start.jsonl")
file(STRINGS "${WORK}/escape_start.jsonl" back REGEX "\"kind\":\"back\"")
if(NOT back MATCHES "\"frame\":5,.*\"claimed\":true")
  set(failures "${failures}\n  Esc on the loading screen was not claimed by its quit question: '${back}'")
endif()
expect(STATUS 0 ARGS ${H} --scene showcase --frames 8 --screenshot-frame 4 --screenshot "${WORK}/frame4.png")
# The soak runs until its last stage: a frame past the usual 600 can be taken.
expect(STATUS 0 ARGS ${H} --soak 1 --screenshot-frame 900 --screenshot "${WORK}/soak900.png")
# Generated input and a replay's recorded input do not mix.
expect(STATUS 2 MATCH "error: --monkey gives the input; leave --replay out" ARGS --headless --monkey 5 --replay "${WORK}/a_file")
expect(STATUS 2 MATCH "error: --soak plays by itself" ARGS --headless --soak 2 --replay "${WORK}/a_file")
# A replay that is not a regular file is refused at once, never read for ever.
execute_process(COMMAND mkfifo "${WORK}/replay.fifo")
expect(STATUS 1 MATCH "error: the replay .*replay.fifo could not be read: Cannot read .*: not a regular file"
       ARGS --headless --replay "${WORK}/replay.fifo")
if(NOT EXISTS "${WORK}/frame4.png")
  set(failures "${failures}\n  --screenshot-frame 4 wrote no picture")
endif()
# No display: one plain line, status 1, and no hang.
expect(STATUS 1 MATCH "error: no display to open a window on .*--headless.*xvfb-run" ARGS --data-dir "${WORK}/data")
# SIGTERM after 2 s (a hang would meet the KILL 5 s later): a headless run
# stops with 128 + 15 ...
set(term_in_2s timeout --preserve-status -k 5 2)
expect(STATUS 143 MATCH "stopped by SIGTERM" WRAP ${term_in_2s} ARGS ${H} --frames 0)
# ... and a window (SDL's dummy driver, asked for by name) quits cleanly.
expect(STATUS 0 ENV SDL_VIDEODRIVER=dummy WRAP ${term_in_2s} ARGS --data-dir "${WORK}/data")
# The window runs frames and takes screenshots like the headless runner.
expect(STATUS 0 ENV SDL_VIDEODRIVER=dummy ARGS --data-dir "${WORK}/data" --scene showcase --frames 10 --screenshot "${WORK}/window.png")
if(NOT EXISTS "${WORK}/window.png")
  set(failures "${failures}\n  the window's --screenshot wrote no picture")
endif()

if(failures)
  message(FATAL_ERROR "command-line checks failed:${failures}")
endif()
message(STATUS "${n} command lines behaved")
