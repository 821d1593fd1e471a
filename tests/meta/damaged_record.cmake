# The program started on a player record whose numbers are out of range (a
# damaged or hand-edited save, or a crafted replay carrying its own stores):
# the map opens and settles, the field is named on stderr, and the run ends
# normally (tests/meta/map_test.cpp opens the start dialog on such records). Before the repair at load, a frontier of
# 0 or below read the map's sprite tables out of bounds and 2147483647 never
# finished the map's first frame.
#   -DHEXPOP=<program> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(failures "")
# case(NAME <name> RECORD <json> NAMED <text in the repair line>)
function(case)
  cmake_parse_arguments(C "" "NAME;RECORD;NAMED" "" ${ARGN})
  set(dir "${WORK}/${C_NAME}")
  file(MAKE_DIRECTORY "${dir}/data")
  string(REPLACE "\\" "\\\\" escaped "${C_RECORD}")
  string(REPLACE "\"" "\\\"" escaped "${escaped}")
  file(WRITE "${dir}/data/settings.json" "{\"Upgrade_Data\": true, \"user_data\": \"${escaped}\"}\n")
  execute_process(COMMAND timeout -k 5 60 "${HEXPOP}" --headless --no-render --data-dir "${dir}/data" --scene 1.main
                          --frames 300 --trace "${dir}/trace.jsonl"
                          --record "${dir}/run.replay"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(problem "")
  if(NOT rc EQUAL 0)
    set(problem "exited with ${rc}")
  elseif(NOT err MATCHES "${C_NAMED}")
    set(problem "stderr does not name '${C_NAMED}'")
  else()
    file(READ "${dir}/trace.jsonl" trace)
    if(NOT trace MATCHES "\"kind\":\"scene_loaded\",\"scene\":\"1.main\"")
      set(problem "the map did not open")
    endif()
  endif()
  if(NOT problem)
    # The replay brings the damaged store along and plays the same run.
    execute_process(COMMAND timeout -k 5 60 "${HEXPOP}" --headless --no-render --replay "${dir}/run.replay"
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      set(problem "its replay exited with ${rc}")
    endif()
  endif()
  if(problem)
    set(failures "${failures}\n  ${C_NAME}: ${problem}\n${err}" PARENT_SCOPE)
  endif()
endfunction()

case(NAME frontier_zero RECORD [[{"unlock_level":0,"unlock_sublevel":0}]] NAMED "unlock_level is 0")
case(NAME frontier_negative RECORD [[{"unlock_level":-2147483648,"unlock_sublevel":-1}]]
     NAMED "unlock_level is -2147483648")
case(NAME frontier_huge RECORD [[{"unlock_level":2147483647,"unlock_sublevel":2147483647}]]
     NAMED "unlock_level is 2147483647")
case(NAME chosen_stage RECORD [[{"level":-3,"sub_level":99,"unlock_level":2,"unlock_sublevel":3}]]
     NAMED "sub_level is 99")
case(NAME hearts RECORD [[{"heart_num":-100,"last_heart_time":1,"CurrentLanguage":99}]] NAMED "heart_num is -100")
case(NAME random_stages
     RECORD [[{"unlock_level":11,"unlock_sublevel":2,"RandomStageIndexs":[-1,0,99999],"RandomStageDatas":[{"level":11,"sub_level":2,"real_level":-1,"real_sub_level":-1,"stageIndex":-5}]}]]
     NAMED "RandomStageDatas.0. names no table stage")
case(NAME results RECORD [[{"leveldata":[{"level":-1,"sub_level":0,"score":5},{"level":1,"sub_level":1,"star_1":true}]}]]
     NAMED "leveldata.0. is for -1-0")

if(failures)
  message(FATAL_ERROR "a damaged record was not repaired:${failures}")
endif()
