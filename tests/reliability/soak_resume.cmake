# The soak resumed on a player record whose frontier is 1-15, 6-15 or 7-6
# (the last stage played just below it): from the map it starts the frontier
# stage the way a player can (its button, else the Play button, else the map
# dragged towards it) and plays on. A wider screen puts 1-15 out of view with
# Play hidden, so the map must be dragged. With no heart and refusing adverts
# no stage can start (a heart time in the future restarts the refill period
# at the run's start): the watchdog ends the run with a line that says so.
#   cmake -DHEXPOP=... -DWORK=... -P soak_resume.cmake
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(failures "")
# resume(NAME <name> RECORD <json> [ARGS <extra arguments>] [STUCK <stderr part>])
function(resume)
  cmake_parse_arguments(C "" "NAME;RECORD;STUCK" "ARGS" ${ARGN})
  set(dir "${WORK}/${C_NAME}")
  file(MAKE_DIRECTORY "${dir}/data")
  string(REPLACE "\"" "\\\"" escaped "${C_RECORD}")
  file(WRITE "${dir}/data/settings.json" "{\"Upgrade_Data\": true, \"user_data\": \"${escaped}\"}\n")
  execute_process(COMMAND "${HEXPOP}" --headless --no-render --data-dir "${dir}/data" --soak 2
                          --soak-report "${dir}/stages.jsonl" ${C_ARGS}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 300)
  set(problem "")
  if(C_STUCK)
    if(rc EQUAL 0 OR NOT err MATCHES "${C_STUCK}")
      set(problem "expected a failed run naming '${C_STUCK}', got status ${rc}")
    endif()
  elseif(NOT rc EQUAL 0)
    set(problem "exited with ${rc}")
  else()
    string(JSON frontier_level GET "${C_RECORD}" unlock_level)
    string(JSON frontier_sub GET "${C_RECORD}" unlock_sublevel)
    file(STRINGS "${dir}/stages.jsonl" lines)
    list(LENGTH lines n)
    if(NOT n EQUAL 2)
      set(problem "${n} stage line(s), not 2")
    else()
      list(GET lines 0 first)
      string(JSON level GET "${first}" level)
      string(JSON sub GET "${first}" sub_level)
      string(JSON shots GET "${first}" bot shots)
      if(NOT "${level}-${sub}" STREQUAL "${frontier_level}-${frontier_sub}" OR shots LESS 1)
        set(problem "the first stage was ${level}-${sub} with ${shots} shot(s), not the frontier played")
      endif()
    endif()
  endif()
  if(problem)
    set(failures "${failures}\n  ${C_NAME}: ${problem}\n${err}" PARENT_SCOPE)
  else()
    string(REGEX MATCH "soak: [^\n]*" summary "${err}")
    message(STATUS "${C_NAME}: ${summary}")
  endif()
endfunction()

resume(NAME at_1_15 RECORD [[{"unlock_level":1,"unlock_sublevel":15,"level":1,"sub_level":14}]])
resume(NAME at_6_15 RECORD [[{"unlock_level":6,"unlock_sublevel":15,"level":6,"sub_level":14}]])
resume(NAME at_7_6 RECORD [[{"unlock_level":7,"unlock_sublevel":6,"level":7,"sub_level":5}]])
resume(NAME at_1_15_wide RECORD [[{"unlock_level":1,"unlock_sublevel":15,"level":1,"sub_level":1}]]
       ARGS --size 600x960)
resume(NAME no_heart RECORD [[{"unlock_level":2,"unlock_sublevel":3,"heart_num":0,"last_heart_time":4000000000}]]
       ARGS --ad-answer failed STUCK "no stage has started for 60 s of game time [^\n]*frontier 2-3")

if(failures)
  message(FATAL_ERROR "the soak did not play on from its record:${failures}")
endif()
