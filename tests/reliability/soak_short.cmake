# The soak, short: ten stages in a row through the map on a fresh data
# directory, under the build's own sanitizers when it has them, each played by
# the bot. Passes when every stage was played and the run ended cleanly, no
# stage was given up, and the bot's wins moved the run on past its first stage;
# prints the figures.
#   cmake -DHEXPOP=... -DWORK=... -DSTAGES=10 -P soak_short.cmake
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${HEXPOP}" --headless --data-dir "${WORK}/data" --soak ${STAGES} --soak-report "${WORK}/stages.jsonl"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 900)
string(REGEX MATCH "soak: [^\n]*" summary "${err}")
message(STATUS "${summary}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the soak failed (status ${status}):\n${err}")
endif()
file(STRINGS "${WORK}/stages.jsonl" lines)
list(LENGTH lines n)
if(NOT n EQUAL STAGES)
  message(FATAL_ERROR "${n} stage line(s) in the report, not ${STAGES}")
endif()
set(wins 0)
foreach(line IN LISTS lines)
  string(JSON result GET "${line}" result)
  string(JSON shots GET "${line}" bot shots)
  if(result STREQUAL "left")
    message(FATAL_ERROR "a stage the bot gave up on: ${line}")
  endif()
  if(shots LESS 1)
    message(FATAL_ERROR "a stage the bot took no shot in: ${line}")
  endif()
  if(result STREQUAL "won")
    math(EXPR wins "${wins} + 1")
  endif()
endforeach()
list(GET lines 0 first)
list(GET lines -1 last)
string(JSON first_sub GET "${first}" sub_level)
string(JSON last_sub GET "${last}" sub_level)
string(JSON last_level GET "${last}" level)
if(wins EQUAL 0 OR (last_level EQUAL 1 AND last_sub EQUAL first_sub))
  message(FATAL_ERROR "the bot's wins did not move the run on (${wins} won; last stage ${last_level}-${last_sub})")
endif()
