#pragma once
// The headless play interface of the command line:
//   --stage L-S       start straight in "2.level" on level L, sub-level S, as
//                     the level start dialog would (the attempt record is
//                     prepared, no lucky-bag prize); the stage must exist in
//                     the level data found in the resource roots. The intro
//                     cards due before it (when IntroCards is on) open over
//                     the start screen first
//   --dump-board FILE at the end of the run, the board record of the level
//                     (GamePlay::BoardRecord) as one JSON object
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/core/global_data.hpp"

class StageCommand {
public:
    // "L-S" with L >= 1 and S in 1..15; nullopt with `error` set otherwise.
    static std::optional<TrueLevel> Parse(std::string_view text, std::string& error);
    // Whether the stage can be played with the level data of the resource
    // roots: its table row exists and its board asset reads (a level beyond
    // the table is a random stage and needs only the table). `error` says why not.
    static bool Check(TrueLevel stage, std::string& error);
    // Whether an --assets directory's level data can stand in for the
    // shipped data: its tile catalogue, when it has one, reads as one, and
    // none of its board assets is empty. `error` says which does not.
    static bool CheckAssets(const std::filesystem::path& dir, std::string& error);
    // Starts the stage once the player record is loaded (or at once when no
    // player record is on its way). Needs a current engine::Runtime.
    static void Launch(TrueLevel stage);
    // Writes the live level's board record; false with `error` when no level
    // is running or the file cannot be written.
    static bool DumpBoard(const std::filesystem::path& file, std::string& error);
};
