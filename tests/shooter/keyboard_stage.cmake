# A stage won with the keyboard alone, through the real program: row 10 is
# stone on the left and red on the right, with a cat hanging from the reds.
# Straight up, the ball meets stone and sticks under it; the script holds
# Right for 22 frames (turning the aim 22° at 60° a second) and fires with
# Space: the red ball reaches the reds, they go, the cat falls and the stage
# is won. No pointer line and no shoot step: keys only.
#   -DHEXPOP=<program> -DLEVELS=<hexpop-levels> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/stages")
set(text "")
foreach(sub RANGE 1 15)
  string(APPEND text "[1-${sub}]\nType: 1\nGType: 1\nGNum: 1\nStar1: 100\nStar2: 300\nStar3: 500\nBullet: 5\n"
                     "Random: 1\nColour: r\nQueue: r\nboard:\n  S   S   S   S   S   S   S   r   r   r   r\n"
                     "    .   .   .   .   .   .   .   .   C   .\n\n")
endforeach()
file(WRITE "${WORK}/stages/level_01.txt" "${text}")
execute_process(COMMAND "${LEVELS}" build "${WORK}/stages" "${WORK}/own" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hexpop-levels build: ${err}")
endif()
file(WRITE "${WORK}/keys.jsonl"
  "{\"frame\": 300, \"keydown\": \"Right\"}\n{\"frame\": 322, \"keyup\": \"Right\"}\n"
  "{\"frame\": 340, \"key\": \"Space\"}\n{\"frame\": 800, \"quit\": true}\n")
execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${WORK}/data" --assets "${WORK}/own" --stage 1-4
                        --frames 900 --no-render --script "${WORK}/keys.jsonl" --trace "${WORK}/trace.jsonl"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}: ${err}")
endif()
file(READ "${WORK}/trace.jsonl" trace)
string(REGEX MATCHALL "\"kind\":\"shot\"" shots "${trace}")
list(LENGTH shots count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the one shot the keys fired, got ${count}")
endif()
if(NOT trace MATCHES "\"kind\":\"bus_raise\",\"key\":\"GameCompleted_UpCamera\"")
  message(FATAL_ERROR "the stage was not won")
endif()
# The aim the keys made reached the pointer-free guide line: PrepareShoot carried it.
if(NOT trace MATCHES "\"key\":\"PrepareShoot\",\"mode\":\"now\",\"payload\":{\"id\":1,\"poss\"")
  message(FATAL_ERROR "no guide line was drawn for the keys' aim")
endif()
