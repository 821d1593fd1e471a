#pragma once
// Loads and saves the player record, runs the heart clock every frame and maps
// levels beyond the table onto table stages. Lives on a persistent object from
// start-up on; GlobalData::pData is set once loading has finished.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "src/core/event_behaviour.hpp"
#include "src/meta/player_data.hpp"

class PlayerDataManager : public EventBehaviour {
public:
    static PlayerDataManager* self;
    static constexpr const char* datafile = "/data.json";
    static constexpr int daojishi = 1800;  // seconds of one heart regeneration period

    bool mUpgradeData = false;
    bool mInit = false;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    engine::Routine InitDataNow();
    void InitEnd();
    void LoadData();

    static void SaveData();
    // Stores the text as "user_data" and writes the settings store to its file
    // at once (atomically), so a save moment survives the process being killed.
    static void SaveData(const std::string& json, const std::string& filename);
    // A file that exists but cannot be read (a directory, no permission).
    struct UnreadableFile : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Reads a file of the application data directory; "{}" when it does not
    // exist. Throws std::runtime_error("<name> is empty!") for an empty file
    // and UnreadableFile for one that cannot be read.
    static std::string LoadJson(const std::string& filename);
    static void RefereshHeart();
    // The countdown beside the hearts for `left` seconds of the running period:
    // "MM:SS" below 100 minutes, "H:MM:SS" above (at most "99:59:59").
    static std::string CountdownText(int64_t left);
    static RandomLevel CreateRandomStages(int level, int sub_level);
    // The highest level the frontier may reach: ten times the table's levels
    // (the farthest the map's test action moves it).
    static constexpr int32_t kLevelsPerTableLevel = 10;
    static int32_t LastLevel();
    // The bounds a loaded record is repaired into (PlayerData::Repair).
    static RecordLimits Limits();

    // The record now held (owned here; GlobalData::pData points at it).
    static std::unique_ptr<PlayerData> record;
    // A play-test's record: the game plays on a copy of the player's record
    // and no save writes anything; EndScratchRecord puts the player's own
    // record back as it was. Without a record both do nothing.
    static void BeginScratchRecord();
    static void EndScratchRecord();
    static bool ScratchRecord() { return kept_ != nullptr; }
    // Drops the record and the instance (tests).
    static void ResetForTests();

private:
    // The record of a stored text, field by field. What could not be read is
    // logged and the text is kept next to the stores ("user_data.unreadable-"
    // or "user_data.repaired-" + UTC time + ".txt"), so a damaged save never
    // costs the player their progress silently. `what` names the source.
    static PlayerData ReadRecord(const std::string& text, const char* what);
    // Writes the text beside the stores; the clause for the log line.
    static std::string KeepCopy(const std::string& text, const char* prefix);
    static void Install(PlayerData data);
    static std::unique_ptr<PlayerData> kept_;  // the player's record during a play-test
};
