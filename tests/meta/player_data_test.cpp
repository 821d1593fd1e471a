#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <unistd.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/storage/app_paths.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/setting_component.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/core/tools.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr int64_t kNow = 1'800'000'000;

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() / ("hexpop_player_" + std::to_string(::getpid()) + "_" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        removeDir.path = dir;
        AppPaths::SetDataDir(dir);
        PlayerDataManager::ResetForTests();
        // The shipped table's size: ten levels, so frontiers up to level 100.
        GlobalData::maxLevel = 10;
        GlobalData::maxStage = 150;
        Tools::clockOverride = [this] { return now; };
        errorToken = Log::AddListener([this](std::string_view t, std::string_view, LogType k) {
            if (k == LogType::Error) errors.emplace_back(t);
        });
    }
    void TearDown() override {
        Log::RemoveListener(errorToken);
        Tools::clockOverride = nullptr;
        PlayerDataManager::ResetForTests();
        GameEntryBase::Setting = nullptr;
        GlobalData::maxStage = 0;
        GlobalData::maxLevel = 0;
    }
    // Boots on a store holding `record` as the saved player record.
    void BootOn(const std::string& record) {
        PlayerDataManager::ResetForTests();
        fs::create_directories(dir);
        nlohmann::json store = {{"Upgrade_Data", true}, {"user_data", record}};
        std::ofstream(dir / SettingComponent::kFileName) << store.dump();
        errors.clear();
        Boot();
    }
    void Shutdown() {
        Object::Destroy(GameObject::Find("pdm"));
        Object::Destroy(GameObject::Find("framework"));
        rt.Frame(1.0 / 60);
        fs::remove_all(dir);
    }
    // The text kept beside the stores under `prefix`, or empty.
    std::string KeptCopy(const char* prefix) const {
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) {
                std::ifstream in(e.path());
                return std::string((std::istreambuf_iterator<char>(in)), {});
            }
        return {};
    }
    // The settings store and the manager, as at start-up; runs the first frame.
    void Boot() {
        auto* go = GameObject::Create("framework");
        settings = go->AddComponent<SettingComponent>();
        GameEntryBase::Setting = settings;
        GameObject::Create("pdm")->AddComponent<PlayerDataManager>();
        rt.Frame(1.0 / 60);
    }
    PlayerData& Data() { return *GlobalData::pData; }

    // Declared before the runtime: the directory goes after the settings
    // store's last save, which comes when the runtime is destroyed.
    struct RemoveDir {
        fs::path path;
        ~RemoveDir() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    } removeDir;
    Runtime rt;
    fs::path dir;
    int64_t now = kNow;
    SettingComponent* settings = nullptr;
    std::vector<std::string> errors;
    int errorToken = 0;
};
}  // namespace

TEST_F(PlayerDataTest, FreshInstallDefaultsAndExactStoredForm) {
    Boot();
    ASSERT_NE(GlobalData::pData, nullptr);
    EXPECT_EQ(Data().heart_num, 5);
    EXPECT_TRUE(Tools::IsLevelUnlock(1, 1));
    EXPECT_FALSE(Tools::IsLevelComplete(1, 1));
    EXPECT_TRUE(settings->GetBool("Upgrade_Data"));
    const std::string fresh =
        R"({"level":0,"sub_level":0,"unlock_level":1,"unlock_sublevel":1,"heart_num":5,"last_heart_time":0,)"
        R"("left_time_str":null,"leveldata":[],"BGMOn":true,"MusicOn":true,"ZhenDongOn":false,"CurrentLanguage":0,)"
        R"("RandomStageDatas":[],"RandomStageIndexs":[]})";
    EXPECT_EQ(settings->GetString("user_data"), fresh);  // saved right after the (empty) migration
    // Round trip byte for byte, with every field set.
    const std::string full =
        R"({"level":3,"sub_level":7,"unlock_level":4,"unlock_sublevel":2,"heart_num":2,"last_heart_time":1799999000,)"
        R"("left_time_str":"13:20","leveldata":[{"level":1,"sub_level":1,"star_1":true,"star_2":false,"star_3":true,"score":1234}],)"
        R"("BGMOn":false,"MusicOn":true,"ZhenDongOn":true,"CurrentLanguage":13,)"
        R"("RandomStageDatas":[{"level":11,"sub_level":1,"real_level":2,"real_sub_level":5,"stageIndex":20}],"RandomStageIndexs":[31,44]})";
    auto parsed = PlayerData::FromJson(full);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToJson(), full);
    // Absent keys keep new-record values; unknown keys are skipped.
    auto partial = PlayerData::FromJson(R"({"heart_num":1,"bogus":[1,2]})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->heart_num, 1);
    EXPECT_EQ(partial->unlock_level, 1);
}

TEST_F(PlayerDataTest, TheExtrasSwitchesAreStoredBesideTheOthersOnlyWhileOn) {
    PlayerData d;
    const std::string off = d.ToJson();
    EXPECT_EQ(off.find("ColorSymbolsOn"), std::string::npos) << "a record with them off reads as before they existed";
    d.ColorSymbolsOn = d.LandingPreviewOn = true;
    const std::string on = d.ToJson();
    EXPECT_NE(on.find(R"("ZhenDongOn":false,"ColorSymbolsOn":true,"LandingPreviewOn":true,"CurrentLanguage")"),
              std::string::npos)
        << on;
    auto back = PlayerData::FromJson(on);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->ColorSymbolsOn);
    EXPECT_TRUE(back->LandingPreviewOn);
    EXPECT_EQ(back->ToJson(), on);
    std::vector<std::string> problems;
    auto bad = PlayerData::FromJson(R"({"LandingPreviewOn":"yes"})", nullptr, &problems);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->LandingPreviewOn);
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(PlayerDataTest, HeartCatchUpAtLoadAndCountdown) {
    struct Case {
        int hearts;
        int64_t elapsed;
        int wantHearts;
        int64_t wantLast;
        const char* countdown;
    };
    for (const Case& c : {Case{1, 65 * 60, 3, kNow - 65 * 60 + 3600, "25:00"}, Case{4, 2 * 3600, 5, kNow, ""},
                          Case{2, 100, 2, kNow - 100, "28:20"},
                          Case{2, -60, 2, kNow + 60, "31:00"}}) {  // clock set back: no heart, more than 30:00
        PlayerDataManager::ResetForTests();
        PlayerData d;
        d.heart_num = c.hearts;
        d.last_heart_time = kNow - c.elapsed;
        fs::create_directories(dir);
        std::ofstream(dir / "data.json") << d.ToJson();  // a legacy save to migrate
        Boot();
        EXPECT_EQ(Data().heart_num, c.wantHearts) << c.elapsed;
        EXPECT_EQ(Data().last_heart_time, c.wantLast) << c.elapsed;
        EXPECT_EQ(Data().left_time_str.value_or("?"), c.countdown) << c.elapsed;
        Object::Destroy(GameObject::Find("pdm"));
        Object::Destroy(GameObject::Find("framework"));
        rt.Frame(1.0 / 60);
        fs::remove_all(dir);
    }
}

TEST_F(PlayerDataTest, SpendingAndRegeneratingHearts) {
    Boot();
    Tools::BreakOneHeart();  // 5 → 4 starts the clock
    EXPECT_EQ(Data().heart_num, 4);
    EXPECT_EQ(Data().last_heart_time, kNow);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(*Data().left_time_str, "30:00");
    now += 100;
    Tools::BreakOneHeart();
    Tools::BreakOneHeart();  // at 3 the running period keeps its start
    EXPECT_EQ(Data().heart_num, 2);
    EXPECT_EQ(Data().last_heart_time, kNow);
    auto stored = PlayerData::FromJson(settings->GetString("user_data"));
    EXPECT_EQ(stored->heart_num, 2);  // every spend is saved
    // Hours later with the game kept in memory: one heart per frame at most.
    now += 5 * 3600;
    rt.Frame(1.0 / 60);
    EXPECT_EQ(Data().heart_num, 3);
    EXPECT_EQ(Data().last_heart_time, now);
}

// A process killed between two pauses must not lose what was saved: every
// save moment writes the settings file itself (hexpop-kill-test checks the
// same with SIGKILL during play).
TEST_F(PlayerDataTest, EverySaveMomentIsOnDiskAtOnce) {
    auto onDisk = [&] {
        std::ifstream in(dir / SettingComponent::kFileName);
        auto store = nlohmann::json::parse(in, nullptr, false);
        std::optional<PlayerData> d;
        if (store.is_object() && store.contains("user_data")) d = PlayerData::FromJson(store["user_data"]);
        return d;
    };
    Boot();  // the first start migrates (nothing) and saves
    ASSERT_TRUE(onDisk());
    EXPECT_EQ(onDisk()->heart_num, 5);
    Tools::BreakOneHeart();
    EXPECT_EQ(onDisk()->heart_num, 4);
    Data().unlock_sublevel = 3;  // changed in memory only: not a save moment
    Tools::BreakOneHeart();
    EXPECT_EQ(onDisk()->heart_num, 3);
    EXPECT_EQ(onDisk()->unlock_sublevel, 3);  // the next save takes it along
    EXPECT_FALSE(settings->dirty());
}

TEST_F(PlayerDataTest, ResultsAndFrontier) {
    Boot();
    OneLevel a = Data().GetLevelData(2, 4);
    a.score = 99;  // a copy: the stored record is unchanged
    EXPECT_EQ(a.score, 99);
    EXPECT_EQ(Data().leveldata.size(), 1u);
    EXPECT_EQ(Data().GetLevelData(2, 4), OneLevel({2, 4, false, false, false, 0}));
    EXPECT_EQ(Data().leveldata.size(), 1u);

    Data().GetLevelData(1, 1);
    Data().SetLevelData(OneLevel{2, 4, true, true, true, 3000});
    Data().SetLevelData(OneLevel{1, 1, false, false, false, 5});
    Data().SetLevelData(OneLevel{2, 4, true, false, false, 1200});  // lower score, fewer stars
    ASSERT_EQ(Data().leveldata.size(), 2u);
    EXPECT_EQ(Data().leveldata.back(), OneLevel({2, 4, true, true, true, 1200}));

    Data().unlock_level = 3;
    Data().unlock_sublevel = 15;
    EXPECT_FALSE(Data().AdvanceFrontier(3, 14));
    EXPECT_TRUE(Data().AdvanceFrontier(3, 15));
    EXPECT_EQ(Data().unlock_level, 4);
    EXPECT_EQ(Data().unlock_sublevel, 1);
    EXPECT_TRUE(Tools::IsLevelComplete(3, 15));
    EXPECT_FALSE(Tools::IsLevelComplete(4, 1));
    EXPECT_TRUE(Tools::IsLevelUnlock(4, 1));
}

TEST_F(PlayerDataTest, RandomStagesFromA300RowTable) {
    Boot();
    GlobalData::maxStage = 300;
    Random::Seed(42);
    RandomLevel first = PlayerDataManager::CreateRandomStages(11, 1);
    EXPECT_EQ(Data().RandomStageIndexs.size(), 280u);  // 281 numbers 20..300, one handed out
    std::set<int> seen{first.stageIndex};
    for (int sub = 2; sub <= 15; ++sub) {
        RandomLevel r = PlayerDataManager::CreateRandomStages(11, sub);
        EXPECT_GE(r.stageIndex, 20);
        EXPECT_LE(r.stageIndex, 300);
        EXPECT_TRUE(seen.insert(r.stageIndex).second) << "stage handed out twice";
        EXPECT_EQ(r.real_level, (r.stageIndex + 14) / 15);
        EXPECT_EQ(r.real_sub_level, r.stageIndex % 15 == 0 ? 15 : r.stageIndex % 15);
    }
    RandomLevel again = PlayerDataManager::CreateRandomStages(11, 1);
    EXPECT_EQ(again, first);  // a stable mapping
    EXPECT_EQ(Data().RandomStageDatas.size(), 15u);
    // Derivation examples.
    for (auto [s, lv, sub] : {std::tuple{20, 2, 5}, {30, 2, 15}, {31, 3, 1}}) {
        PlayerDataManager::ResetForTests();
        Boot();
        Data().RandomStageIndexs = {s};
        Data().RandomStageDatas = {RandomLevel{99, 1, 1, 1, 1}};
        RandomLevel r = PlayerDataManager::CreateRandomStages(12, 1);
        EXPECT_EQ(r.real_level, lv);
        EXPECT_EQ(r.real_sub_level, sub);
    }
}

TEST_F(PlayerDataTest, UnreadableSaveIsKeptAsideAndTheGameGoesOn) {
    // Not JSON, and nested too deeply to be written back.
    for (const std::string& bad : {std::string("{\"heart_num\": 3, oops"),
                                   "{\"leveldata\": " + std::string(100000, '[') + std::string(100000, ']') + "}"}) {
        SCOPED_TRACE(bad.substr(0, 20));
        PlayerDataManager::ResetForTests();
        fs::create_directories(dir);
        nlohmann::json store = {{"Upgrade_Data", true}, {"user_data", bad}};
        std::ofstream(dir / SettingComponent::kFileName) << store.dump();
        errors.clear();
        Boot();
        ASSERT_NE(GlobalData::pData, nullptr);
        EXPECT_EQ(Data().heart_num, 5);  // a new record
        bool kept = false;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("user_data.unreadable-", 0) == 0) {
                std::ifstream in(e.path());
                std::string text((std::istreambuf_iterator<char>(in)), {});
                kept = text == bad;
            }
        EXPECT_TRUE(kept);
        EXPECT_FALSE(errors.empty());
        EXPECT_TRUE(settings->Save());
        Object::Destroy(GameObject::Find("pdm"));
        Object::Destroy(GameObject::Find("framework"));
        rt.Frame(1.0 / 60);
        fs::remove_all(dir);
    }
}

// One value of the wrong type costs that value only, whether the record comes
// from the settings store or is migrated from the legacy file.
TEST_F(PlayerDataTest, AWronglyTypedFieldKeepsItsDefaultAndTheRestIsRead) {
    const std::string damaged =
        R"({"level":3,"sub_level":7,"unlock_level":4,"unlock_sublevel":2,"heart_num":"3","last_heart_time":1799999000,)"
        R"("left_time_str":5,"leveldata":null,"BGMOn":false,"MusicOn":1,"ZhenDongOn":true,"CurrentLanguage":13,)"
        R"("RandomStageDatas":[{"level":11,"sub_level":1,"real_level":2,"real_sub_level":5,"stageIndex":"x"},7],)"
        R"("RandomStageIndexs":[31,"44",1e300,50]})";
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy file" : "settings store");
        PlayerDataManager::ResetForTests();
        fs::create_directories(dir);
        if (legacy) {
            std::ofstream(dir / "data.json") << damaged;
        } else {
            nlohmann::json store = {{"Upgrade_Data", true}, {"user_data", damaged}};
            std::ofstream(dir / SettingComponent::kFileName) << store.dump();
        }
        errors.clear();
        Boot();
        ASSERT_NE(GlobalData::pData, nullptr);
        EXPECT_EQ(Data().heart_num, 5);  // the damaged values keep their new-record values
        EXPECT_TRUE(Data().leveldata.empty());
        EXPECT_TRUE(Data().MusicOn);
        EXPECT_EQ(Data().unlock_level, 4);  // everything else is kept
        EXPECT_EQ(Data().unlock_sublevel, 2);
        EXPECT_EQ(Data().level, 3);
        EXPECT_FALSE(Data().BGMOn);
        EXPECT_TRUE(Data().ZhenDongOn);
        EXPECT_EQ(Data().CurrentLanguage, 13);
        EXPECT_EQ(Data().RandomStageDatas,
                  (std::vector<RandomLevel>{{11, 1, 2, 5, 20}}));  // the number of the stage it plays
        EXPECT_EQ(Data().RandomStageIndexs, (std::vector<int32_t>{31, 50}));
        EXPECT_TRUE(settings->GetBool("Upgrade_Data"));
        ASSERT_EQ(errors.size(), 1u);
        for (const char* named :
             {"heart_num is \"3\"", "left_time_str is 5", "leveldata is null", "MusicOn is 1",
              "RandomStageDatas[0].stageIndex", "RandomStageDatas[1]", "RandomStageIndexs[1]", "RandomStageIndexs[2]"})
            EXPECT_NE(errors[0].find(named), std::string::npos) << named << " in " << errors[0];
        bool kept = false;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("user_data.repaired-", 0) == 0) {
                std::ifstream in(e.path());
                kept = std::string((std::istreambuf_iterator<char>(in)), {}) == damaged;
            }
        EXPECT_TRUE(kept) << "the original text is kept beside the stores";
        Object::Destroy(GameObject::Find("pdm"));
        Object::Destroy(GameObject::Find("framework"));
        rt.Frame(1.0 / 60);
        fs::remove_all(dir);
    }
}

// A record edited by hand or damaged on disk may hold any 32- or 64-bit value
// (found by fuzzing the record's loader): the frontier order, the heart clock
// and spending a heart must neither overflow nor wrap around.
TEST_F(PlayerDataTest, ExtremeNumbersOfADamagedRecordDoNotWrapAround) {
    // The frontier is brought back to the map's last stage, 100-15 (see the repair table below).
    BootOn(R"({"unlock_level":2147483647,"unlock_sublevel":15})");
    EXPECT_TRUE(Tools::IsLevelUnlock(1, 1));
    EXPECT_EQ(Data().unlock_level, 100);
    EXPECT_FALSE(Data().AdvanceFrontier(100, 15, PlayerDataManager::LastLevel()));  // no level follows
    EXPECT_EQ(Data().unlock_level, 100);
    EXPECT_EQ(Data().unlock_sublevel, 15);
    // The order itself stays right for any pair a caller can name.
    Data().unlock_level = 2147483647;
    EXPECT_TRUE(Tools::IsLevelUnlock(1, 1));  // 2147483647 × 20 wrapped would be negative
    EXPECT_TRUE(Tools::IsLevelComplete(2147483647, 14));
    EXPECT_FALSE(Tools::IsLevelUnlock(2147483647, 16));
    EXPECT_FALSE(Data().AdvanceFrontier(2147483647, 15));
    Shutdown();

    // A period that began at the start of the 64-bit clock is long over.
    BootOn(R"({"heart_num":1,"last_heart_time":-9223372036854775808})");
    EXPECT_EQ(Data().heart_num, 5);
    EXPECT_EQ(Data().last_heart_time, kNow);
    Shutdown();

    BootOn(R"({"heart_num":-2147483648,"last_heart_time":1800000000})");
    EXPECT_EQ(Data().heart_num, 0);
    Data().heart_num = std::numeric_limits<int32_t>::min();
    Tools::BreakOneHeart();
    EXPECT_EQ(Data().heart_num, -2147483648);  // not 2147483647 hearts
    Shutdown();
}

// Every number the map, the hearts and the start dialog index or loop with is
// brought into range when the record loads: one error line names each field
// and its value, the original text is kept beside the stores, and the rest of
// the record is read as it was.
TEST_F(PlayerDataTest, OutOfRangeFieldsAreRepairedAtLoad) {
    struct Case {
        const char* record;  // fields over a good record's
        std::function<void(const PlayerData&)> expect;
        std::vector<const char*> named;  // in the error line
    };
    const std::vector<Case> cases = {
        {R"("unlock_level":0,"unlock_sublevel":-3)",
         [](const PlayerData& d) { EXPECT_EQ(std::pair(d.unlock_level, d.unlock_sublevel), std::pair(1, 1)); },
         {"unlock_level is 0", "unlock_sublevel is -3"}},
        {R"("unlock_level":-2147483648,"unlock_sublevel":99)",
         [](const PlayerData& d) { EXPECT_EQ(std::pair(d.unlock_level, d.unlock_sublevel), std::pair(1, 15)); },
         {"unlock_level is -2147483648", "unlock_sublevel is 99"}},
        {R"("unlock_level":2147483647)",
         [](const PlayerData& d) { EXPECT_EQ(d.unlock_level, 100); },
         {"unlock_level is 2147483647, outside 1..100"}},
        {R"("level":101,"sub_level":16)",
         [](const PlayerData& d) { EXPECT_EQ(std::pair(d.level, d.sub_level), std::pair(100, 15)); },
         {"level is 101", "sub_level is 16"}},
        {R"("level":-1,"sub_level":-1)",
         [](const PlayerData& d) { EXPECT_EQ(std::pair(d.level, d.sub_level), std::pair(1, 1)); },
         {"level is -1", "sub_level is -1"}},
        {R"("heart_num":-7,"last_heart_time":1800000000)",
         [](const PlayerData& d) { EXPECT_EQ(d.heart_num, 0); },
         {"heart_num is -7"}},
        {R"("heart_num":2147483647)",
         [](const PlayerData& d) { EXPECT_EQ(d.heart_num, 5); },
         {"heart_num is 2147483647"}},
        {R"("CurrentLanguage":16)",
         [](const PlayerData& d) { EXPECT_EQ(d.CurrentLanguage, 0); },
         {"CurrentLanguage is 16"}},
        {R"("CurrentLanguage":-1)",
         [](const PlayerData& d) { EXPECT_EQ(d.CurrentLanguage, 0); },
         {"CurrentLanguage is -1"}},
        {R"("leveldata":[{"level":0,"sub_level":1},{"level":1,"sub_level":16},{"level":2,"sub_level":3,"score":9},)"
         R"({"level":2,"sub_level":3,"score":1},{"level":101,"sub_level":1}])",
         [](const PlayerData& d) {
             ASSERT_EQ(d.leveldata.size(), 1u);
             EXPECT_EQ(d.leveldata[0].score, 9);  // the first, as GetLevelData reads it
         },
         {"leveldata[0] is for 0-1", "leveldata[1] is for 1-16", "leveldata[3] is for 2-3",
          "leveldata[4] is for 101-1"}},
        {R"("RandomStageIndexs":[19,20,150,151,-1,20,2147483647])",
         [](const PlayerData& d) {
             EXPECT_EQ(d.RandomStageIndexs, (std::vector<int32_t>{20, 150}));
         },
         {"RandomStageIndexs[0] is 19", "RandomStageIndexs[3] is 151", "RandomStageIndexs[4] is -1",
          "RandomStageIndexs[5] is 20", "RandomStageIndexs[6] is 2147483647"}},
        {R"("RandomStageDatas":[{"level":11,"sub_level":1,"real_level":1,"real_sub_level":1,"stageIndex":31},)"
         R"({"level":11,"sub_level":2,"real_level":2,"real_sub_level":5,"stageIndex":0},)"
         R"({"level":11,"sub_level":3,"real_level":0,"real_sub_level":99,"stageIndex":-4},)"
         R"({"level":3,"sub_level":1,"real_level":3,"real_sub_level":1,"stageIndex":31},)"
         R"({"level":11,"sub_level":4,"real_level":2147483647,"real_sub_level":15,"stageIndex":2147483647}])",
         [](const PlayerData& d) {
             EXPECT_EQ(d.RandomStageDatas, (std::vector<RandomLevel>{{11, 1, 3, 1, 31}, {11, 2, 2, 5, 20}}));
         },
         {"RandomStageDatas[0] plays 1-1, not its stage 31", "RandomStageDatas[1].stageIndex is 0",
          "RandomStageDatas[2] names no table stage", "RandomStageDatas[3] is for 3-1, not a random stage",
          "RandomStageDatas[4] names no table stage"}},
        {R"("heart_num":2,"last_heart_time":)"
         "32503680000",  // the year 3000
         [&](const PlayerData& d) {
             EXPECT_EQ(d.last_heart_time, kNow);
             EXPECT_EQ(d.heart_num, 2);
         },
         {"last_heart_time is 32503680000, more than a day after now"}},
        {R"("heart_num":2,"last_heart_time":9223372036854775807)",
         [&](const PlayerData& d) { EXPECT_EQ(d.last_heart_time, kNow); },
         {"last_heart_time is 9223372036854775807"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string record =
            std::string(R"({"unlock_level":3,"unlock_sublevel":4,"BGMOn":false,)") + c.record + "}";
        BootOn(record);
        ASSERT_NE(GlobalData::pData, nullptr);
        c.expect(Data());
        EXPECT_FALSE(Data().BGMOn);  // the rest is read
        ASSERT_EQ(errors.size(), 1u);
        for (const char* named : c.named)
            EXPECT_NE(errors[0].find(named), std::string::npos) << named << " in " << errors[0];
        EXPECT_EQ(KeptCopy("user_data.repaired-"), record);
        // What is saved now reads back without a repair.
        const std::string saved = Data().ToJson();
        Shutdown();
        BootOn(saved);
        EXPECT_TRUE(errors.empty()) << errors[0];
        Shutdown();
    }
}

// In range, nothing is reported or kept: a new record's "no stage chosen"
// (level 0), a clock set back by an hour (the countdown shows more than
// 30:00), the map's last stage.
TEST_F(PlayerDataTest, InRangeValuesAreLeftAlone) {
    for (const std::string& record :
         {std::string(R"({"level":0,"sub_level":0})"),
          R"({"heart_num":3,"last_heart_time":)" + std::to_string(kNow + 3600) + "}",
          R"({"unlock_level":100,"unlock_sublevel":15,"heart_num":0,"CurrentLanguage":15,"last_heart_time":)" +
              std::to_string(kNow) + "}"}) {
        SCOPED_TRACE(record);
        BootOn(record);
        EXPECT_TRUE(errors.empty()) << errors[0];
        EXPECT_EQ(KeptCopy("user_data.repaired-"), "");
        PlayerData loaded = Data();
        loaded.left_time_str.reset();  // the heart clock's text of the first frame
        EXPECT_EQ(PlayerData::FromJson(record)->ToJson(), loaded.ToJson());
        Shutdown();
    }
}

// A legacy file that exists but cannot be read is not an empty one: nothing is
// marked migrated, and the next start migrates it once it can be read.
TEST_F(PlayerDataTest, UnreadableLegacyFileIsMigratedOnALaterStart) {
    fs::create_directories(dir / "data.json");  // a directory where the file should be
    Boot();
    ASSERT_NE(GlobalData::pData, nullptr);
    EXPECT_FALSE(settings->GetBool("Upgrade_Data"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/data.json cannot be read"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("is empty"), std::string::npos) << errors[0];
    Tools::BreakOneHeart();  // this run's progress reaches the store meanwhile
    settings->Save();
    Object::Destroy(GameObject::Find("pdm"));
    Object::Destroy(GameObject::Find("framework"));
    rt.Frame(1.0 / 60);

    // Still unreadable: the run goes on with the record of the earlier run.
    PlayerDataManager::ResetForTests();
    Boot();
    EXPECT_EQ(Data().heart_num, 4);
    EXPECT_FALSE(settings->GetBool("Upgrade_Data"));
    Object::Destroy(GameObject::Find("pdm"));
    Object::Destroy(GameObject::Find("framework"));
    rt.Frame(1.0 / 60);

    fs::remove(dir / "data.json");
    PlayerData legacy;
    legacy.unlock_level = 7;
    std::ofstream(dir / "data.json") << legacy.ToJson();
    PlayerDataManager::ResetForTests();
    Boot();
    EXPECT_EQ(Data().unlock_level, 7);
    EXPECT_TRUE(settings->GetBool("Upgrade_Data"));
}

// The frame on which a heart comes back, on time and late, and the countdown
// text of each frame around it.
TEST_F(PlayerDataTest, CountdownAroundTheFrameOnWhichAHeartRegenerates) {
    Boot();
    Tools::BreakOneHeart();
    Tools::BreakOneHeart();  // 3 hearts, the period started at kNow
    struct Step {
        int64_t at;  // seconds after kNow
        int hearts;
        const char* countdown;
    };
    for (const Step& st :
         {Step{1799, 3, "00:01"}, Step{1805, 4, "00:-05"},  // a frame 5 s late: the heart, the text of the late frame
          Step{1805, 4, "30:00"},                           // the next frame: the new period
          Step{1805 + 1865, 5, "-01:-05"}, Step{1805 + 1865, 5, ""}}) {
        now = kNow + st.at;
        rt.Frame(1.0 / 60);
        EXPECT_EQ(Data().heart_num, st.hearts) << st.at;
        EXPECT_EQ(Data().left_time_str.value_or("?"), st.countdown) << st.at;
    }
    EXPECT_EQ(Data().last_heart_time, kNow + 1805 + 1865);
    EXPECT_EQ(PlayerData::FromJson(settings->GetString("user_data"))->heart_num, 5);  // each new heart is saved
}

TEST_F(PlayerDataTest, EmptyLegacyFileIsReportedAndANewRecordStarts) {
    fs::create_directories(dir);
    std::ofstream(dir / "data.json").close();
    Boot();
    ASSERT_NE(GlobalData::pData, nullptr);
    EXPECT_TRUE(settings->GetBool("Upgrade_Data"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("/data.json is empty!"), std::string::npos);
}

TEST_F(PlayerDataTest, WinningSavesThroughTheBus) {
    Boot();
    Data().heart_num = 1;  // in memory only
    Data().last_heart_time = now;
    EXPECT_EQ(PlayerData::FromJson(settings->GetString("user_data"))->heart_num, 5);
    Eventcenter::Triggle(EventKey::GameCompleted_UpCamera);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(PlayerData::FromJson(settings->GetString("user_data"))->heart_num, 1);
}

TEST_F(PlayerDataTest, StartingAStageMakesAFreshAttemptOfItsStoredResult) {
    Boot();
    GlobalData::set_level(2);
    GlobalData::set_sub_level(6);
    EXPECT_EQ(Data().level, 2);  // the current stage lives in the record
    Data().SetLevelData(OneLevel{2, 6, true, true, false, 1500});
    std::string loaded;
    GlobalData::sceneChanger = [&](const std::string& scene, bool) { loaded = scene; };
    GlobalData::LoadLevel(true);
    GlobalData::sceneChanger = nullptr;
    ASSERT_TRUE(GlobalData::leveldata);
    EXPECT_EQ(*GlobalData::leveldata, OneLevel({2, 6, false, false, false, 0}));
    EXPECT_EQ(Data().GetLevelData(2, 6).score, 1500);  // the stored result is untouched
    EXPECT_EQ(loaded, "2.level");
}

// The countdown beside the hearts keeps to its field whatever the clock says:
// minutes and seconds as always, hours once it passes 99 minutes (only a clock
// set back while the game runs gets there), and never more than 99 hours.
TEST(HeartCountdownText, FitsItsFieldAtAnyValue) {
    const std::pair<int64_t, const char*> cases[] = {
        {1800, "30:00"},     {1860, "31:00"},        {5, "00:05"},
        {-5, "00:-05"},      {5999, "99:59"},        {6000, "1:40:00"},
        {88200, "24:30:00"}, {31536000, "99:59:59"}, {std::numeric_limits<int64_t>::max(), "99:59:59"},
    };
    for (auto [left, text] : cases) EXPECT_EQ(PlayerDataManager::CountdownText(left), text) << left;
}
