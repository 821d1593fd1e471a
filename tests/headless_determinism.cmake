# Runs `hexpop --headless` twice with the same seed into fresh data directories
# and fails unless both exit 0 with byte-identical, non-empty traces.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(run a b)
  execute_process(
    COMMAND "${HEXPOP}" --headless --frames 600 --seed 7 --data-dir "${WORK}/data_${run}" --trace "${WORK}/trace_${run}.jsonl"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hexpop --headless (run ${run}) exited with ${rc}")
  endif()
endforeach()
file(READ "${WORK}/trace_a.jsonl" a)
file(READ "${WORK}/trace_b.jsonl" b)
if(a STREQUAL "")
  message(FATAL_ERROR "the trace is empty")
endif()
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the two traces differ")
endif()
