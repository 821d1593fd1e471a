#pragma once
// Replays of whole runs (--record, --replay, F9 and F12): what the program
// writes in a replay's header so that the same run can start again, and what
// it takes to start it.
//
// The header holds the seed, the first scene or stage, the asset directory,
// the screen size and notch, the simulated platform's advert answer, whether
// the intro cards were on, and the
// stores the run started from: every file directly in its data directory
// (the settings store with the player record, the preferences), as text. A
// replay plays on a fresh copy of those stores in a directory of its own,
// removed afterwards, so the player's progress is never touched.
//
// The answers from outside that a replay delivers (the web-request
// component's) are checked before it plays.
//
// The clocks the game reads from outside (Unix seconds for the hearts, the
// framework's wall clock in milliseconds) are routed through the input log
// while a run is recorded or played: recorded as read, replayed as recorded.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_log.hpp"

struct ReplayStart {
    uint64_t seed = 1;
    std::string scene = "0.start";
    std::string stage;              // L-S, or empty
    std::filesystem::path assets;   // the --assets directory, or empty
    int width = 540, height = 960;  // the screen (--size)
    int notch = 0;
    std::string adAnswer = "success";
    bool adViews = false;     // the placeholder advert views (--ad-views; a headless run's)
    bool introCards = false;  // whether the run showed the intro cards of new elements
};

class RunReplay {
public:
    // Files larger than this are not stores: left out of the header.
    static constexpr uintmax_t kMaxStoreBytes = 4 * 1024 * 1024;

    // The stores in `dataDir`: file name -> text (none when it does not exist yet).
    static nlohmann::json SnapshotStores(const std::filesystem::path& dataDir);
    static nlohmann::json Header(const ReplayStart& start, nlohmann::json stores);
    // Reads a replay's header; false, with `why`, when a field is missing or wrong.
    static bool ReadHeader(const nlohmann::json& header, ReplayStart& start, nlohmann::json& stores, std::string* why);
    // False, with `why` naming the frame, when a recorded answer is not one
    // this program wrote.
    static bool CheckAnswers(const std::vector<engine::AnswerRecord>& answers, std::string* why);
    // A fresh directory holding the stores, or none with `why`.
    static std::optional<std::filesystem::path> WriteStores(const nlohmann::json& stores, std::string* why);
    // Routes the outside clocks through the input log (or back to the system).
    static void RouteClocks(bool on);
    // Where F9 puts a replay: <dataDir>/replays/hexpop-YYYYmmdd-HHMMSS-N.replay.
    static std::filesystem::path NewReplayPath(const std::filesystem::path& dataDir);
};
