# Seeded headless runs of the "replay" scene (random ball colours and places,
# physics bodies piling up, particle bursts and camera shakes), traced:
#   a, b: the same run twice, b rasterising every frame (--draw-every-frame);
#         the traces must be byte-identical.
#   c:    the same run with --no-render, where no particle is simulated; its
#         trace must equal a's once the "replay_fx" lines (live particle
#         counts) are left out, so effects never move what the game draws.
# Then the showcase drawn twice must give identical screenshots.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(common --headless --scene replay --frames 300 --seed 7)
foreach(run a b c)
  set(extra)
  if(run STREQUAL "b")
    set(extra --draw-every-frame)
  elseif(run STREQUAL "c")
    set(extra --no-render)
  endif()
  execute_process(
    COMMAND "${HEXPOP}" ${common} ${extra} --data-dir "${WORK}/data_${run}" --trace "${WORK}/trace_${run}.jsonl"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hexpop ${common} ${extra} (run ${run}) exited with ${rc}")
  endif()
endforeach()

file(READ "${WORK}/trace_a.jsonl" a)
file(READ "${WORK}/trace_b.jsonl" b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "two runs with the same seed gave different traces (trace_a, trace_b in ${WORK})")
endif()

# The run must have drawn colours, moved bodies and shown particles.
string(REGEX MATCHALL "\"kind\":\"replay_ball\"" drops "${a}")
list(LENGTH drops ndrops)
if(ndrops LESS 20)
  message(FATAL_ERROR "the replay run dropped ${ndrops} balls, expected 20")
endif()
# Balls drop from y = 8 onto a floor at y = -5.5: a body below 0 has fallen.
if(NOT a MATCHES "\"kind\":\"replay_bodies\",\"p\":\\[[^\n]*\\[[-0-9.e]+,-[0-9]")
  message(FATAL_ERROR "no ball has fallen: the bodies did not move")
endif()
if(NOT a MATCHES "\"kind\":\"replay_fx\",\"particles\":[1-9]")
  message(FATAL_ERROR "no particle was alive at any checkpoint of the rendered run")
endif()

file(STRINGS "${WORK}/trace_a.jsonl" lines_a)
file(STRINGS "${WORK}/trace_c.jsonl" lines_c)
list(FILTER lines_a EXCLUDE REGEX "\"kind\":\"replay_fx\"")
list(FILTER lines_c EXCLUDE REGEX "\"kind\":\"replay_fx\"")
if(NOT lines_a STREQUAL lines_c)
  message(FATAL_ERROR "the run without rendering drew other game values (trace_a, trace_c in ${WORK})")
endif()
file(READ "${WORK}/trace_c.jsonl" c)
if(c MATCHES "\"kind\":\"replay_fx\",\"particles\":[1-9]")
  message(FATAL_ERROR "particles ran without rendering, so the comparison shows nothing")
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
