# The soak, short: ten stages in a row through the map on a fresh data
# directory, under the build's own sanitizers when it has them. Passes when
# every stage was played and the run ended cleanly; prints the figures.
#   cmake -DHEXPOP=... -DWORK=... -DSTAGES=10 -P soak_short.cmake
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
