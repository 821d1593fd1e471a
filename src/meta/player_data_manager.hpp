#pragma once
// Loads and saves the player record, runs the heart clock every frame and maps
// levels beyond the table onto table stages. Lives on a persistent object from
// start-up on; GlobalData::pData is set once loading has finished.
#include <cstdint>
#include <memory>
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
    static void SaveData(const std::string& json, const std::string& filename);
    // Reads a file of the application data directory; "{}" when it does not
    // exist. Throws std::runtime_error("<name> is empty!") for an empty file.
    static std::string LoadJson(const std::string& filename);
    static void RefereshHeart();
    static RandomLevel CreateRandomStages(int level, int sub_level);

    // The record now held (owned here; GlobalData::pData points at it).
    static std::unique_ptr<PlayerData> record;
    // Drops the record and the instance (tests).
    static void ResetForTests();

private:
    // Keeps text that could not be read as a record next to the stores, so a
    // damaged save never costs the player their progress silently.
    static void KeepUnreadable(const std::string& text, const std::string& why);
    static void Install(PlayerData data);
};
