# Recorded runs played again through the program. First stage 3-1 of the game's own
# assets with seed 11, shot by a script (six shoot lines and a swap), on a data
# directory an earlier run filled. --record writes the replay; --replay plays
# it on a copy of the stores the recording started from, and its trace must
# equal the recording's byte for byte, while the player's data stay as they
# were. Replays that are cut short, corrupt, of another format or with a
# number out of range fail with one clear line naming the file and the line.
#   -DHEXPOP=<program> -DWORK=<scratch dir>
# ${WORK}/NAME.replay played again must give the trace of its recording,
# ${WORK}/NAME-recorded.jsonl, byte for byte.
function(expect_same_replay what name)
  execute_process(COMMAND "${HEXPOP}" --headless --replay "${WORK}/${name}.replay" --no-render
                          --trace "${WORK}/${name}-replayed.jsonl"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  file(READ "${WORK}/${name}-recorded.jsonl" recorded)
  file(READ "${WORK}/${name}-replayed.jsonl" replayed)
  if(NOT rc EQUAL 0 OR NOT replayed STREQUAL recorded)
    message(FATAL_ERROR "${what} replayed (status ${rc}) to another trace: compare ${WORK}/${name}-recorded.jsonl "
                        "and ${WORK}/${name}-replayed.jsonl ${err}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data "${WORK}/data")
execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${data}" --stage 3-1 --frames 200 --no-render
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS "${data}/settings.json")
  message(FATAL_ERROR "the first run exited with ${rc} and left no settings: ${err}")
endif()
file(WRITE "${WORK}/shots.jsonl"
  "{\"shoot\": {\"angle\": 80}}\n{\"shoot\": {\"angle\": 100}}\n{\"shoot\": {\"angle\": 60}}\n{\"swap\": true}\n"
  "{\"shoot\": {\"angle\": 120}}\n{\"shoot\": {\"angle\": 45}}\n{\"shoot\": {\"angle\": 135}}\n{\"wait\": 2}\n{\"quit\": true}\n")
execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${data}" --stage 3-1 --seed 11 --frames 4000 --no-render
                        --script "${WORK}/shots.jsonl" --trace "${WORK}/recorded.jsonl" --record "${WORK}/run.replay"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recorded run exited with ${rc}: ${err}")
endif()
file(READ "${WORK}/recorded.jsonl" recorded)
string(REGEX MATCHALL "\"kind\":\"shot\"" shots "${recorded}")
list(LENGTH shots nshots)
if(NOT nshots EQUAL 6 OR recorded MATCHES "script_skip")
  message(FATAL_ERROR "the recorded run should take six shots and skip no line: ${nshots} shots")
endif()
file(SHA256 "${data}/settings.json" before)

execute_process(COMMAND "${HEXPOP}" --headless --replay "${WORK}/run.replay" --no-render --trace "${WORK}/replayed.jsonl"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}: ${err}")
endif()
file(READ "${WORK}/replayed.jsonl" replayed)
if(NOT replayed STREQUAL recorded)
  message(FATAL_ERROR "the replay's trace differs from the recording's: compare ${WORK}/recorded.jsonl and ${WORK}/replayed.jsonl")
endif()
file(SHA256 "${data}/settings.json" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the replay changed the player's settings store")
endif()

# Bad replays: each a file made from the good one, the text its error must hold.
file(READ "${WORK}/run.replay" good)
string(REGEX MATCHALL "[^\n]+" lines "${good}")
list(LENGTH lines nlines)
list(GET lines 0 header)
math(EXPR last "${nlines} - 1")
list(REMOVE_AT lines ${last})
list(JOIN lines "\n" shortened)
string(LENGTH "${good}" len)
math(EXPR half "${len} / 2")
string(SUBSTRING "${good}" 0 ${half} cut)
string(REPLACE "\"format\":2" "\"format\":7" other "${good}")
string(REPLACE "\"format\":2" "\"format\":1" format1 "${good}")
string(REGEX REPLACE "\"f\":[0-9]+" "\"f\":99999999999999999999" huge "${good}")
string(REGEX REPLACE "\n\\{\"down\":\\[[^]]*\\]" "\n{\"down\":[1e300,2]" far "${good}")
string(REPLACE "\"size\":[540,960]" "\"size\":\"big\"" badsize "${good}")
string(REPLACE "\"f\":" "\"g\":" nof "${good}")
string(REGEX REPLACE "\"lines\":[0-9]+," "" nolines "${good}")
string(REPLACE "\"replay\":\"hexpop\"" "\"replay\":[1]" notnamed "${good}")
file(WRITE "${WORK}/shortened.replay" "${shortened}\n")
file(WRITE "${WORK}/cut.replay" "${cut}")
file(WRITE "${WORK}/other.replay" "${other}")
file(WRITE "${WORK}/huge.replay" "${huge}")
file(WRITE "${WORK}/far.replay" "${far}")
file(WRITE "${WORK}/badsize.replay" "${badsize}")
file(WRITE "${WORK}/empty.replay" "")
file(WRITE "${WORK}/nof.replay" "${nof}")
file(WRITE "${WORK}/nolines.replay" "${nolines}")
file(WRITE "${WORK}/notnamed.replay" "${notnamed}")
set(cases
  "shortened|it was cut short"
  "cut|replay line [0-9]+: not a JSON object"
  "other|replay line 1: format 7 is not a format this program reads \\(1 to 2\\)"
  "huge|replay line [0-9]+: \"f\" must be a frame number"
  "far|replay line [0-9]+: \"down\" must be \\[x, y\\]"
  "badsize|badsize.replay: the replay's header: \"size\" must be \\[WIDTH, HEIGHT\\]"
  "empty|the replay is empty"
  "nof|replay line [0-9]+: \"f\" must be a frame number"
  "nolines|replay line 1: \"lines\" must count the lines"
  "notnamed|replay line 1: not a hexpop replay")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 name)
  list(GET c 1 why)
  execute_process(COMMAND "${HEXPOP}" --headless --replay "${WORK}/${name}.replay" --no-render
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "error: [^\n]*${why}")
    message(FATAL_ERROR "${name}.replay: expected status 1 and \"${why}\", got ${rc}: ${err}")
  endif()
endforeach()
# A replay written before answers from outside were kept (format 1) still plays.
file(WRITE "${WORK}/format1.replay" "${format1}")
file(COPY_FILE "${WORK}/recorded.jsonl" "${WORK}/format1-recorded.jsonl")
expect_same_replay("a format 1 replay" format1)
# A replay brings its own seed and stage.
execute_process(COMMAND "${HEXPOP}" --headless --replay "${WORK}/run.replay" --seed 3
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--replay brings its own seed")
  message(FATAL_ERROR "--replay with --seed: expected status 2, got ${rc}: ${err}")
endif()
# One recorded by another version plays, with a warning.
string(REGEX REPLACE "\"game\":\"[^\"]*\"" "\"game\":\"0.0.1\"" older "${good}")
file(WRITE "${WORK}/older.replay" "${older}")
execute_process(COMMAND "${HEXPOP}" --headless --replay "${WORK}/older.replay" --no-render
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT err MATCHES "warning: [^\n]*older.replay was recorded by hexpop \"0.0.1\"")
  message(FATAL_ERROR "a replay of another version: expected status 0 and a warning, got ${rc}: ${err}")
endif()

# A game played by the bot (stage 1-1 on a fresh data directory: the first
# tutorial hint, a swap, the success panel), recorded and replayed without the
# bot: its presses, swap and quit are in the replay, so the traces are equal
# byte for byte (the bot watches the bus without showing in the trace).
execute_process(COMMAND "${HEXPOP}" --headless --no-render --bot --stage 1-1 --seed 5 --data-dir "${WORK}/bot-data"
                        --bot-report "${WORK}/bot.json" --trace "${WORK}/bot-recorded.jsonl" --record "${WORK}/bot.replay"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the bot's recorded run exited with ${rc}: ${err}")
endif()
file(READ "${WORK}/bot.replay" bot_replay)
file(READ "${WORK}/bot-recorded.jsonl" bot_recorded)
foreach(want "\"command\":\"swap\"" "\"command\":\"quit\"")
  if(NOT bot_replay MATCHES "${want}")
    message(FATAL_ERROR "the bot's replay holds no ${want}: the game no longer asks what this test needs")
  endif()
endforeach()
foreach(panel XSYD_1_Panel SuccessPanel)
  if(NOT bot_recorded MATCHES "\"panel\":\"${panel}\"")
    message(FATAL_ERROR "the bot's game showed no ${panel}")
  endif()
endforeach()
expect_same_replay("the bot's game" bot)

# Four soak stages (the map's frontier pressed, the start dialog, the bot's
# games, the results), recorded and replayed: the soak's presses are input
# like any other, and a run it ends between frames has no frame after its quit.
execute_process(COMMAND "${HEXPOP}" --headless --no-render --soak 4 --seed 3 --data-dir "${WORK}/soak-data"
                        --trace "${WORK}/soak-recorded.jsonl" --record "${WORK}/soak.replay"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
file(READ "${WORK}/soak-recorded.jsonl" soak_recorded)
string(REGEX MATCHALL "\"scene\":\"1.main\"" maps "${soak_recorded}")
list(LENGTH maps nmaps)
if(NOT rc EQUAL 0 OR nmaps LESS 3)
  message(FATAL_ERROR "the recorded soak exited with ${rc} after ${nmaps} map visit(s): ${err}")
endif()
expect_same_replay("the soak" soak)
