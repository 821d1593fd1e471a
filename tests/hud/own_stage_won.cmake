# A stage of the test's own won through the real program: row 10 full of red
# balls with a cat hanging below, 5 shots of red, thresholds 100, 300 and 500;
# played as stage 1-1 with the progress frontier at 1-1. The script closes the
# first tutorial hint, shoots straight up once (12 balls erased, 10 points
# each, the cat drops for 20), the four bonus balls score 100 to 130 (600 in
# all), the victory sequence opens the success
# panel, and the script continues past the success interstitial to the map
# (a stage started with --stage has no advert views: the interstitial is
# answered at once).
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
file(WRITE "${WORK}/script.jsonl"
  "{\"click\": \"XSYD_1_Panel/trans_root/btn_ok\"}\n"
  "{\"shoot\": {\"angle\": 90}}\n"
  "{\"click\": \"SuccessPanel/trans_root/btn_back\"}\n"
  "{\"wait\": 3}\n"
  "{\"quit\": true}\n")
execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${WORK}/data" --assets "${WORK}/own" --stage 1-1
                        --frames 3000 --no-render --script "${WORK}/script.jsonl" --trace "${WORK}/trace.jsonl"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}: ${err}")
endif()
if(err MATCHES "input script line")
  message(FATAL_ERROR "a script line was not served:\n${err}")
endif()
file(READ "${WORK}/trace.jsonl" trace)

# The HUD's score after its last ShowScore, and the success panel.
string(REGEX MATCHALL "\"kind\":\"hud_score\",\"id\":[0-9]+,\"num\":[0-9]+,\"score\":[0-9]+" scores "${trace}")
list(GET scores -1 last)
if(NOT last MATCHES "\"score\":600$")
  message(FATAL_ERROR "the HUD did not end at 600 points: ${last}")
endif()
if(NOT trace MATCHES "\"op\":\"show\",\"panel\":\"SuccessPanel\"")
  message(FATAL_ERROR "the success panel never opened")
endif()
# The victory report: three stars for 600, no ball left.
if(NOT trace MATCHES "game_victory[^\n]*level.....1.....star.....3.....repetition.....0.....ball.....4")
  message(FATAL_ERROR "no game_victory with 3 stars and 4 balls left")
endif()
# Continue: the success interstitial, then the map.
if(NOT trace MATCHES "mType...3,[^\n]*ShowConfigAd")
  message(FATAL_ERROR "no success interstitial was asked for")
endif()
if(NOT trace MATCHES "\"kind\":\"scene_loaded\",\"scene\":\"1.main\"")
  message(FATAL_ERROR "the map scene was not loaded after the success panel")
endif()

# expect_won_1_1(DATA SCORE STAR WHEN): the record stored in DATA holds the
# frontier 1-2 and stage 1-1 with SCORE points and STAR ("star_1".."star_3")
# earned; WHEN names the run in the message.
function(expect_won_1_1 data score star when)
  file(READ "${data}/settings.json" settings)
  string(JSON record GET "${settings}" "user_data")
  string(JSON level GET "${record}" "unlock_level")
  string(JSON sub GET "${record}" "unlock_sublevel")
  if(NOT level EQUAL 1 OR NOT sub EQUAL 2)
    message(FATAL_ERROR "${when}: the frontier is ${level}-${sub}, not 1-2")
  endif()
  string(JSON n LENGTH "${record}" "leveldata")
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON l GET "${record}" "leveldata" ${i} "level")
    string(JSON s GET "${record}" "leveldata" ${i} "sub_level")
    if(l EQUAL 1 AND s EQUAL 1)
      string(JSON got GET "${record}" "leveldata" ${i} "score")
      string(JSON earned GET "${record}" "leveldata" ${i} "${star}")
      if(NOT got EQUAL score OR NOT earned)
        message(FATAL_ERROR "${when}: stage 1-1 stored with score ${got}, ${star} ${earned}")
      endif()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${when}: stage 1-1 was not stored: ${record}")
endfunction()

# The record in the data directory: frontier 1-2, stage 1-1 with three stars and 600.
expect_won_1_1("${WORK}/data" 600 star_3 "after the success panel")

# Quitting between the winning shot and the success panel (during the bonus
# balls and the victory rise) keeps the win: the result so far (12 balls and
# the cat, 140 points, the first star) and the frontier were stored when the goal was met.
file(REMOVE_RECURSE "${WORK}/data_quit")
file(WRITE "${WORK}/quit.jsonl"
  "{\"click\": \"XSYD_1_Panel/trans_root/btn_ok\"}\n"
  "{\"shoot\": {\"angle\": 90}}\n"
  "{\"wait\": 1.5}\n"
  "{\"quit\": true}\n")
execute_process(COMMAND "${HEXPOP}" --headless --data-dir "${WORK}/data_quit" --assets "${WORK}/own" --stage 1-1
                        --frames 3000 --no-render --script "${WORK}/quit.jsonl" --trace "${WORK}/quit_trace.jsonl"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the quitting run exited with ${rc}: ${err}")
endif()
file(READ "${WORK}/quit_trace.jsonl" trace)
if(trace MATCHES "\"op\":\"show\",\"panel\":\"SuccessPanel\"")
  message(FATAL_ERROR "the success panel opened before the quit: the quit came too late to test anything")
endif()
if(NOT trace MATCHES "\"kind\":\"hud_score\",[^\n]*\"score\":140")
  message(FATAL_ERROR "the winning shot did not score 140 before the quit")
endif()
expect_won_1_1("${WORK}/data_quit" 140 star_1 "after a quit during the victory")
