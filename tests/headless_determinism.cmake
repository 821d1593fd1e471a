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

# The showcase scene, drawn twice headless with the same seed: identical PNGs
# (particles included), so screenshots can be compared between runs.
foreach(run a b)
  execute_process(
    COMMAND "${HEXPOP}" --headless --scene showcase --frames 20 --seed 3 --data-dir "${WORK}/show_${run}"
            --screenshot "${WORK}/showcase_${run}.png"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hexpop --headless --scene showcase (run ${run}) exited with ${rc}")
  endif()
endforeach()
file(SIZE "${WORK}/showcase_a.png" size)
if(size LESS 20000)
  message(FATAL_ERROR "the showcase screenshot is suspiciously small (${size} bytes)")
endif()
file(SHA256 "${WORK}/showcase_a.png" ha)
file(SHA256 "${WORK}/showcase_b.png" hb)
if(NOT ha STREQUAL hb)
  message(FATAL_ERROR "the two showcase screenshots differ")
endif()
