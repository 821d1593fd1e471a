# A bot game heard: stage 7-10 played headless with its sound mixed into a
# file by SDL's disk driver (--audio-capture), through the victory's pile-up
# of pops, cheers and fireworks. No sample may reach full scale, the music
# must be heard all through (no half second near silence), and the run's
# trace must be the one it has without sound.
#   -DHEXPOP=<program> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(run --headless --no-render --bot --stage 7-10 --seed 1)

execute_process(COMMAND "${HEXPOP}" ${run} --data-dir "${WORK}/quiet" --trace "${WORK}/quiet.jsonl"
                        --bot-report "${WORK}/quiet.json"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run without sound exited with ${rc}: ${err}")
endif()
execute_process(COMMAND "${HEXPOP}" ${run} --data-dir "${WORK}/heard" --trace "${WORK}/heard.jsonl"
                        --bot-report "${WORK}/heard.json" --audio-capture "${WORK}/mix.f32"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run with --audio-capture exited with ${rc}: ${err}")
endif()

file(READ "${WORK}/quiet.jsonl" quiet)
file(READ "${WORK}/heard.jsonl" heard)
if(NOT quiet STREQUAL heard)
  message(FATAL_ERROR "sound changed the run's trace (quiet.jsonl, heard.jsonl in ${WORK})")
endif()
file(READ "${WORK}/heard.json" report)
if(NOT report MATCHES "\"result\":\"won\"")
  message(FATAL_ERROR "the bot did not win 7-10, so the victory was not heard: ${report}")
endif()

set(num "(-?[0-9]+\\.[0-9]+)")
if(NOT err MATCHES "audio capture: ${num} s, peak ${num} dBFS, rms ${num} dBFS, ([0-9]+) samples at full scale, half-second rms from ${num} to ${num} dBFS")
  message(FATAL_ERROR "no capture levels on stderr:\n${err}")
endif()
set(seconds ${CMAKE_MATCH_1})
set(peak ${CMAKE_MATCH_2})
set(full ${CMAKE_MATCH_4})
set(quietest ${CMAKE_MATCH_5})
message(STATUS "capture: ${CMAKE_MATCH_0}")
if(seconds LESS 8)
  message(FATAL_ERROR "only ${seconds} s were mixed")
endif()
file(SIZE "${WORK}/mix.f32" bytes)
math(EXPR expected "44100 * 8 * 8")  # 8 s of float stereo at least
if(bytes LESS expected)
  message(FATAL_ERROR "the capture file holds ${bytes} bytes, less than 8 s of sound")
endif()
if(NOT full EQUAL 0)
  message(FATAL_ERROR "${full} samples reached full scale (peak ${peak} dBFS)")
endif()
if(peak GREATER -0.5)
  message(FATAL_ERROR "the mix peaked at ${peak} dBFS, over the limiter's ceiling")
endif()
# Music at its set volume sits near -40 dBFS at its quietest: near silence
# means it stopped, or never streamed.
if(quietest LESS -50)
  message(FATAL_ERROR "a half second of the run was at ${quietest} dBFS: the music was not heard")
endif()
