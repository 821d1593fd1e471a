# A stage of the test's own, played headless through the real program: row 10
# full of red balls with a cat hanging below, 5 shots, a queue of red only;
# the script shoots straight up once. The trace must show the 12 erased balls
# scoring 10 each, the cat dropping for 20, the four bonus balls 100, 110, 120
# and 130 (600 in all) and GameCompleted_UpCamera;
# a second shot, which can never be served once the level is won, is
# reported on stderr with its line number, and the run goes on to its quit.
#   -DHEXPOP=<program> -DLEVELS=<hexpop-levels> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/stages")
set(text "")
foreach(sub RANGE 1 15)
  string(APPEND text "[1-${sub}]\nType: 1\nGType: 1\nGNum: 1\nStar1: 100\nStar2: 300\nStar3: 500\nBullet: 5\n"
                     "Random: 1\nColour: r\nQueue: r\nboard:\n  r   r   r   r   r   r   r   r   r   r   r\n"
                     "    .   .   .   .   C   .   .   .   .   .\n\n")
endforeach()
file(WRITE "${WORK}/stages/level_01.txt" "${text}")
execute_process(COMMAND "${LEVELS}" build "${WORK}/stages" "${WORK}/own" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hexpop-levels build: ${err}")
endif()
file(WRITE "${WORK}/script.jsonl" "{\"shoot\": {\"angle\": 90}}\n{\"shoot\": {\"angle\": 60}}\n{\"wait\": 4}\n{\"quit\": true}\n")
execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${WORK}/data" --assets "${WORK}/own" --stage 1-4
                        --frames 3000 --no-render --script "${WORK}/script.jsonl" --trace "${WORK}/trace.jsonl"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}: ${err}")
endif()
if(NOT err MATCHES "input script line 2: shoot: the level has ended")
  message(FATAL_ERROR "the unservable second shot was not reported with its line:\n${err}")
endif()

file(READ "${WORK}/trace.jsonl" trace)
string(REGEX MATCHALL "\"kind\":\"bus_raise\",\"key\":\"ShowScore\",\"mode\":\"now\",\"payload\":{\"id\":[0-9]+,\"num\":[0-9]+"
       raises "${trace}")
set(erased "")
set(bonus "")
set(total 0)
foreach(r IN LISTS raises)
  string(REGEX REPLACE ".*\"num\":" "" num "${r}")
  math(EXPR total "${total} + ${num}")
  if(num LESS 100)
    list(APPEND erased "${num}")
  else()
    list(APPEND bonus "${num}")
  endif()
endforeach()
if(NOT erased STREQUAL "10;20;10;10;10;10;10;10;10;10;10;10;10")
  message(FATAL_ERROR "expected 12 erased balls scoring 10 and the dropped cat 20, got: ${erased}")
endif()
if(NOT bonus STREQUAL "100;110;120;130")
  message(FATAL_ERROR "expected the bonus 100, 110, 120, 130, got: ${bonus}")
endif()
if(NOT total EQUAL 600)
  message(FATAL_ERROR "expected 600 points in all, got ${total}")
endif()
if(NOT trace MATCHES "\"kind\":\"bus_raise\",\"key\":\"GameCompleted_UpCamera\"")
  message(FATAL_ERROR "no GameCompleted_UpCamera")
endif()
if(NOT trace MATCHES "\"kind\":\"script_skip\",\"line\":2")
  message(FATAL_ERROR "the trace does not record the skipped line")
endif()
# The quit step ended the run well before --frames.
string(REGEX MATCHALL "\"frame\":[0-9]+" frames "${trace}")
list(GET frames -1 last)
string(REGEX REPLACE "\"frame\":" "" last "${last}")
if(NOT last LESS 1000)
  message(FATAL_ERROR "the run went on to frame ${last}: the quit step did not end it")
endif()
