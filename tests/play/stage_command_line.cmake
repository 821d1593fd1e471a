# The headless play interface of the program: --stage L-S starts in the level
# scene, --dump-board writes its board, bad stages exit non-zero with one
# line, and --assets serves a level table and boards of the test's own.
#   -DHEXPOP=<program> -DLEVELS=<hexpop-levels> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_hexpop out_rc out_err)
  execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${WORK}/data" ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

# Stage 1-1 of the shipped data: the board stands in place after 120 frames.
run_hexpop(rc err --stage 1-1 --frames 120 --dump-board "${WORK}/board.json" --trace "${WORK}/trace.jsonl")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--stage 1-1 exited with ${rc}: ${err}")
endif()
file(READ "${WORK}/board.json" board)
string(JSON cells LENGTH "${board}" board)
string(JSON first GET "${board}" board 0)
if(NOT cells EQUAL 42 OR NOT first MATCHES "^\\[ *-5, *7, *1 *\\]$")
  message(FATAL_ERROR "stage 1-1: expected 42 cells from (-5, 7), got ${cells} starting ${first}")
endif()
file(READ "${WORK}/trace.jsonl" trace)
if(NOT trace MATCHES "\"scene\":\"2.level\"" OR NOT trace MATCHES "\"key\":\"INITMAP\"")
  message(FATAL_ERROR "the trace shows no level start")
endif()

# Malformed or missing stages: one clear line, a non-zero exit.
foreach(bad "1-16" "0-1" "x" "2-" "1-1-1")
  run_hexpop(rc err --stage "${bad}" --frames 5)
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines n)
  if(rc EQUAL 0 OR NOT err MATCHES "--stage" OR NOT n EQUAL 1)
    message(FATAL_ERROR "--stage ${bad}: exit ${rc}, stderr:\n${err}")
  endif()
endforeach()

# A level of the test's own, compiled with hexpop-levels and served with --assets.
set(src "${WORK}/stages")
file(MAKE_DIRECTORY "${src}")
set(text "")
foreach(sub RANGE 1 15)
  string(APPEND text "[1-${sub}]\nType: 1\nGType: 1\nGNum: 1\nStar1: 10\nStar2: 20\nStar3: 30\nBullet: 9\n"
                     "Colour: r y b\nboard:\n  y   y   b   b   r   r   r   b   b   y   y\n    .   .   .   .   C   .   .   .   .   .\n\n")
endforeach()
file(WRITE "${src}/level_01.txt" "${text}")
execute_process(COMMAND "${LEVELS}" build "${src}" "${WORK}/own" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hexpop-levels build: ${err}")
endif()
run_hexpop(rc err --stage 1-7 --assets "${WORK}/own" --frames 60 --dump-board "${WORK}/own.json")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--stage 1-7 --assets: exit ${rc}: ${err}")
endif()
file(READ "${WORK}/own.json" own)
string(JSON cells LENGTH "${own}" board)
string(JSON cat GET "${own}" board 0)
if(NOT cells EQUAL 12 OR NOT cat MATCHES "^\\[ *-1, *9, *12 *\\]$")
  message(FATAL_ERROR "the own stage: expected 12 cells, the cat (-1, 9) first; got ${cells}, ${cat}")
endif()
# An empty (0-byte) board or tile catalogue in the --assets directory is a bad
# command line, as a missing board is, and so is a --stage whose board does not
# read: one line naming the file, status 2.
file(COPY "${WORK}/own/" DESTINATION "${WORK}/own_empty_board")
file(WRITE "${WORK}/own_empty_board/level/level_1_7.json" "")
file(COPY "${WORK}/own/" DESTINATION "${WORK}/own_broken_board")
file(WRITE "${WORK}/own_broken_board/level/level_1_7.json" "{\"map_data\": 5}")
file(MAKE_DIRECTORY "${WORK}/own_empty_tiles/tile_asset")
file(WRITE "${WORK}/own_empty_tiles/tile_asset/0.tile_center.json" "")
foreach(c "own_broken_board|--stage,1-7|--stage 1-7: [^\n]*level_1_7.json: "
          "own_empty_board|-|--assets [^\n]*: the board asset [^\n]*level_1_7.json is empty \\(0 bytes\\)"
          "own_empty_tiles|-|--assets [^\n]*: the tile catalogue [^\n]*0.tile_center.json is empty \\(0 bytes\\)")
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 dir)
  list(GET c 1 stage)
  list(GET c 2 why)
  string(REPLACE "," ";" stage "${stage}")
  list(REMOVE_ITEM stage "-")
  run_hexpop(rc err --assets "${WORK}/${dir}" ${stage} --frames 5)
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines n)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "error: ${why}" OR NOT n EQUAL 1)
    message(FATAL_ERROR "--assets ${dir} ${stage}: expected status 2 and one line \"${why}\", got ${rc}:\n${err}")
  endif()
endforeach()

# --dump-board with no level running says so and fails.
run_hexpop(rc err --frames 5 --dump-board "${WORK}/none.json")
if(rc EQUAL 0 OR NOT err MATCHES "no level is running")
  message(FATAL_ERROR "--dump-board without a level: exit ${rc}: ${err}")
endif()

# Intro cards: a --stage run shows none unless --intro-cards asks for them;
# then the stone's card opens before 3-1, a script's click closes it and the
# stage starts, and the next run, remembering it, shows it no more.
file(WRITE "${WORK}/close_card.jsonl" "{\"click\": \"IntroCardPanel/trans_root/btn_ok\"}\n")
foreach(run plain cards again)
  set(extra "")
  if(NOT run STREQUAL "plain")
    set(extra --intro-cards --script "${WORK}/close_card.jsonl")
  endif()
  run_hexpop(rc err --stage 3-1 --frames 120 --no-render --trace "${WORK}/${run}.jsonl" ${extra})
  file(STRINGS "${WORK}/${run}.jsonl" shown REGEX "\"panel\":\"IntroCardPanel\"")
  file(STRINGS "${WORK}/${run}.jsonl" started REGEX "\"scene\":\"2.level\"")
  list(LENGTH shown n)
  set(want 0)
  if(run STREQUAL "cards")
    set(want 2)  # opened and closed
  endif()
  if(NOT rc EQUAL 0 OR NOT n EQUAL want OR NOT started)
    message(FATAL_ERROR "--stage 3-1 (${run}): exit ${rc}, ${n} intro card lines (not ${want}), "
                        "level started: '${started}'\n${err}")
  endif()
endforeach()
file(READ "${WORK}/data/preferences.json" prefs)
string(JSON stone GET "${prefs}" intro_card_stone)
if(NOT stone EQUAL 1)
  message(FATAL_ERROR "the stone's card is not remembered: ${prefs}")
endif()
