# The bot through the program: the same seed gives the same game (trace and
# report), its options are checked, and hexpop-bot plays a sample of the
# shipped stages, each of which the bot at its best must win (a stage broken
# by an edit fails here).
#   -DHEXPOP=<program> -DBOT=<hexpop-bot> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(play tag seed)
  execute_process(COMMAND "${HEXPOP}" --headless --no-render --bot --stage 2-5 --seed ${seed} --bot-skill 0.4
                          --data-dir "${WORK}/data-${tag}" --bot-report "${WORK}/${tag}.json" --trace "${WORK}/${tag}.jsonl"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the bot's run ${tag} exited with ${rc}: ${err}")
  endif()
  file(READ "${WORK}/${tag}.json" report)
  # The wall-clock time of its choices is the one field that may differ.
  string(REGEX REPLACE "\"think_seconds\":[0-9.e+-]+" "" report "${report}")
  set(${tag}_report "${report}" PARENT_SCOPE)
  file(READ "${WORK}/${tag}.jsonl" trace)
  set(${tag}_trace "${trace}" PARENT_SCOPE)
endfunction()

play(a 7)
play(b 7)
if(NOT a_report STREQUAL b_report)
  message(FATAL_ERROR "the same seed gave two reports:\n${a_report}\n${b_report}")
endif()
if(NOT a_trace STREQUAL b_trace)
  message(FATAL_ERROR "the same seed gave two traces")
endif()
if(NOT a_report MATCHES "\"result\":\"(won|lost)\"" OR NOT a_report MATCHES "\"shots\":[1-9]")
  message(FATAL_ERROR "the report does not tell a decided game: ${a_report}")
endif()
if(NOT a_trace MATCHES "\"kind\":\"shot\"")
  message(FATAL_ERROR "the trace holds no shot")
endif()

foreach(bad "--bot" "--bot --stage 1-1 --bot-skill 1.5" "--bot-skill 0.5 --stage 1-1" "--bot --stage 1-1 --bot-offers -1")
  separate_arguments(args UNIX_COMMAND "${bad}")
  execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${WORK}/data-bad" ${args}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "error: .*bot")
    message(FATAL_ERROR "'${bad}' should be refused with status 2 and a line about the bot, got ${rc}: ${err}")
  endif()
endforeach()

# A report that cannot be written (its folder would sit under a plain file) fails the run.
file(WRITE "${WORK}/plain" "")
execute_process(COMMAND "${HEXPOP}" --headless --no-render --bot --stage 1-1 --data-dir "${WORK}/data-c"
                        --bot-report "${WORK}/plain/report.json"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1 OR NOT err MATCHES "--bot-report")
  message(FATAL_ERROR "an unwritable report should fail the run with status 1, got ${rc}: ${err}")
endif()

# The sample: a hung and a swinging board, coloured cats, cages and gems.
execute_process(COMMAND "${BOT}" run --stages 1-1,3-5,4-15,5-4,7-13,10-9 --seeds 2 --skills 1 -j 2 --min-win 0.5
                        --out "${WORK}/sample"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hexpop-bot on the sample of stages: ${err}")
endif()
file(READ "${WORK}/sample/table.md" table)
if(NOT table MATCHES "\\| 3-5 \\|" OR NOT EXISTS "${WORK}/sample/bot.json")
  message(FATAL_ERROR "hexpop-bot wrote no table for the sample:\n${table}")
endif()

# Random stages: each game of --random plays the table stage its own draw
# gives (random stages 1 and 2 of one seed differ), and that stage is played
# as it is: the same game as the table stage played directly with that seed.
execute_process(COMMAND "${BOT}" run --random 2 --seeds 2 --skills 1 -j 2 --out "${WORK}/random"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hexpop-bot --random: ${err}")
endif()
file(READ "${WORK}/random/bot.json" doc)
string(JSON count LENGTH "${doc}" runs)
set(played "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON stage GET "${doc}" runs ${i} stage)
  string(JSON seed GET "${doc}" runs ${i} seed)
  string(JSON table ERROR_VARIABLE missing GET "${doc}" runs ${i} table_stage)
  if(missing)
    message(FATAL_ERROR "random stage ${stage} (seed ${seed}) names no table stage it played")
  endif()
  string(JSON score GET "${doc}" runs ${i} report score)
  string(JSON shots GET "${doc}" runs ${i} report shots)
  set(game_${stage}_${seed} "${table} ${score} ${shots}")
  list(APPEND played "${table}@${seed}")
endforeach()
foreach(seed 1 2)
  if(game_11-1_${seed} STREQUAL game_11-2_${seed})
    message(FATAL_ERROR "seed ${seed}: random stages 11-1 and 11-2 played the same game (${game_11-1_${seed}})")
  endif()
endforeach()
separate_arguments(first UNIX_COMMAND "${game_11-2_1}")
list(GET first 0 table)
execute_process(COMMAND "${HEXPOP}" --headless --no-render --bot --stage ${table} --seed 1 --bot-skill 1
                        --data-dir "${WORK}/data-table" --bot-report "${WORK}/table.json"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
file(READ "${WORK}/table.json" direct)
string(JSON score GET "${direct}" score)
string(JSON shots GET "${direct}" shots)
if(NOT rc EQUAL 0 OR NOT "${table} ${score} ${shots}" STREQUAL game_11-2_1)
  message(FATAL_ERROR "random stage 11-2 (seed 1) gave '${game_11-2_1}'; ${table} played directly '${score} ${shots}' (${rc}: ${err})")
endif()
