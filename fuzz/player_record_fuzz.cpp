// The player record as the game loads it at start-up: PlayerDataManager
// reading the settings store's "user_data" text (or, built with
// HEXPOP_FUZZ_LEGACY, migrating the legacy file "data.json"), then the
// heart clock and the operations the other scenes apply to a loaded record.
// Whatever is saved afterwards must read back as the same record. Then the
// game starts on the same stored record and opens the map and its start dialog.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/storage/preferences.hpp"
#include "fuzz/fuzz_support.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tools.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/setting_component.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/player_data_manager.hpp"

namespace {
constexpr int64_t kNow = 1'800'000'000;  // Unix seconds, fixed so an input replays the same

void CheckSavedReadsBack(SettingComponent& settings) {
    const std::string saved = settings.GetString("user_data", "");
    std::optional<PlayerData> again = PlayerData::FromJson(saved);
    if (!again || again->ToJson() != saved) std::abort();
}
// The whole game started on the record as the input stores it: the map's
// first frames (which index sprites and walk levels with the frontier) and the
// start dialog its Play button opens. Nothing of the level table is forced
// here: the table is the fuzz build's own.
void OpenTheMapOn(const std::string& text) {
    const std::filesystem::path& dir = fuzz::FreshDataDir();
    engine::Preferences::Reload();
#ifdef HEXPOP_FUZZ_LEGACY
    std::ofstream(dir / "data.json", std::ios::binary) << text;
#else
    std::ofstream(dir / SettingComponent::kFileName, std::ios::binary) << nlohmann::json{
        {"Upgrade_Data", true}, {"user_data", text}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
#endif
    {
        engine::Runtime rt;
        engine::Screen::SetResolution(540, 960);
        AppOptions options;
        options.dataDir = dir;
        AppBootstrap::Install(options);
        auto frames = [&rt](int n) {
            for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60);
        };
        for (int i = 0; i < 120 && !(GlobalData::pData && GameEntry::InitSDKFinished); ++i) frames(1);
        if (GlobalData::pData) {
            rt.LoadScene("1.main");
            frames(10);
            if (MapPanel::self) {
                GlobalData::pData->heart_num = 5;  // the start dialog rather than the refill
                MapPanel::self->OnStartClick();
                frames(5);
            }
        }
        rt.Quit();
    }
    PlayerDataManager::ResetForTests();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::QuietLogs();
        Tools::clockOverride = [] { return kNow; };
        GlobalData::maxStage = 150;  // the shipped table's stages, for random stages
        GlobalData::maxLevel = 10;
        return true;
    }();
    (void)once;
    [[maybe_unused]] const std::filesystem::path& dir = fuzz::FreshDataDir();
    engine::Preferences::Reload();
    PlayerDataManager::ResetForTests();
    const std::string text(fuzz::Text(data, size));
#ifdef HEXPOP_FUZZ_LEGACY
    std::ofstream(dir / "data.json", std::ios::binary) << text;
#endif
    {
        engine::Runtime rt;
        auto* framework = engine::GameObject::Create("framework");
        SettingComponent* settings = framework->AddComponent<SettingComponent>();
        GameEntryBase::Setting = settings;
#ifndef HEXPOP_FUZZ_LEGACY
        settings->SetBool("Upgrade_Data", true);
        settings->SetString("user_data", text);
#endif
        engine::GameObject::Create("pdm")->AddComponent<PlayerDataManager>();
        rt.Frame(1.0 / 60);  // starts the manager: the record loads
        if (PlayerData* d = GlobalData::pData) {
            rt.Frame(1.0 / 60);  // the heart clock's countdown
            (void)Tools::IsLevelUnlock(d->level, d->sub_level);
            (void)Tools::IsLevelComplete(d->unlock_level, d->unlock_sublevel);
            OneLevel result = d->GetLevelData(d->level, d->sub_level);
            result.star_2 = true;
            d->SetLevelData(result);
            (void)d->AdvanceFrontier(d->unlock_level, d->unlock_sublevel);
            (void)PlayerDataManager::CreateRandomStages(GlobalData::MAXLEVEL() + 1, 1);
            Tools::BreakOneHeart();
            Tools::AddOneHeart();
            rt.Frame(1.0 / 60);
            PlayerDataManager::SaveData();
            CheckSavedReadsBack(*settings);
        }
        GameEntryBase::Setting = nullptr;
    }  // the frame loop ends: the objects go, the settings store saves
    PlayerDataManager::ResetForTests();
    OpenTheMapOn(text);
    return 0;
}
