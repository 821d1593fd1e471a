#include "src/meta/player_data_manager.hpp"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/framework/framework_component.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/core/tools.hpp"

PlayerDataManager* PlayerDataManager::self = nullptr;
std::unique_ptr<PlayerData> PlayerDataManager::record;

namespace {
SettingComponent* Settings() {
    if (GameEntryBase::Setting) return GameEntryBase::Setting;
    return FrameworkComponents::Get<SettingComponent>();
}
}  // namespace

void PlayerDataManager::ResetForTests() {
    self = nullptr;
    record.reset();
    GlobalData::pData = nullptr;
    GlobalData::progress = {};
    LevelManager::randomStageMapper = nullptr;
}

void PlayerDataManager::Install(PlayerData data) {
    record = std::make_unique<PlayerData>(std::move(data));
    GlobalData::pData = record.get();
    // The current level and sub-level live in the record.
    GlobalData::progress.getLevel = [] { return GlobalData::pData ? GlobalData::pData->level : 0; };
    GlobalData::progress.setLevel = [](int v) {
        if (GlobalData::pData) GlobalData::pData->level = v;
    };
    // Stages past the table's last level map onto table stages.
    LevelManager::randomStageMapper = [](int level, int sub_level) {
        RandomLevel r = CreateRandomStages(level, sub_level);
        return TrueLevel{r.real_level, r.real_sub_level};
    };
    GlobalData::progress.getSubLevel = [] { return GlobalData::pData ? GlobalData::pData->sub_level : 0; };
    GlobalData::progress.setSubLevel = [](int v) {
        if (GlobalData::pData) GlobalData::pData->sub_level = v;
    };
}

void PlayerDataManager::Start() {
    self = this;
    if (!Settings()) StartCoroutine(InitDataNow());
    else InitEnd();
}

void PlayerDataManager::OnDestroy() {
    if (self == this) self = nullptr;
}

engine::Routine PlayerDataManager::InitDataNow() {
    while (!Settings()) co_await engine::NextFrame{};
    InitEnd();
}

void PlayerDataManager::InitEnd() {
    mUpgradeData = Settings()->GetBool("Upgrade_Data", false);
    LoadData();
    AddEvent(EventKey::GameCompleted_UpCamera, std::function<void()>([] { SaveData(); }));
    mInit = true;
}

void PlayerDataManager::KeepUnreadable(const std::string& text, const std::string& why) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    auto file = engine::AppPaths::DataDir() / fmt::format("user_data.unreadable-{}.txt", stamp);
    std::string err;
    bool kept = engine::AtomicFile::Write(file, text, &err);
    ZelDebug::Error(fmt::format("The saved player record could not be read ({}); {} and a new record was started",
                                why, kept ? "its text was kept in " + file.string() : "keeping its text failed: " + err));
}

void PlayerDataManager::LoadData() {
    SettingComponent* settings = Settings();
    if (mUpgradeData) {
        std::string text = settings->GetString("user_data", "{}");
        std::string error;
        auto parsed = PlayerData::FromJson(text, &error);
        if (!parsed) KeepUnreadable(text, error);
        Install(parsed ? std::move(*parsed) : PlayerData{});
    } else {
        // First run of this version: migrate the legacy file once.
        std::string text;
        try {
            text = LoadJson(datafile);
        } catch (const std::runtime_error& e) {
            // An empty legacy file holds nothing to migrate: the error is
            // written and the player continues with a new record, which is
            // stored so the empty file is not read again on every start.
            ZelDebug::Error(e.what());
            text = "{}";
        }
        std::string error;
        auto parsed = PlayerData::FromJson(text, &error);
        if (!parsed) KeepUnreadable(text, error);
        Install(parsed ? std::move(*parsed) : PlayerData{});
        settings->SetBool("Upgrade_Data", true);
        mUpgradeData = true;
        SaveData();
    }
    RefereshHeart();
}

std::string PlayerDataManager::LoadJson(const std::string& filename) {
    std::filesystem::path path = engine::AppPaths::DataDir().string() + filename;
    ZelDebug::Log(path.string());
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "{}";
    auto text = engine::ReadWholeFile(path);
    if (!text || text->empty()) throw std::runtime_error(filename + " is empty!");
    return *text;
}

void PlayerDataManager::SaveData() {
    if (!GlobalData::pData) return;
    SaveData(GlobalData::pData->ToJson(), datafile);
}

void PlayerDataManager::SaveData(const std::string& json, const std::string& /*filename*/) {
    if (SettingComponent* s = Settings()) s->SetString("user_data", json);
    engine::Trace::Write("save", {{"key", "user_data"}, {"bytes", json.size()}});
}

void PlayerDataManager::RefereshHeart() {
    PlayerData* d = GlobalData::pData;
    if (!d || d->heart_num >= 5) return;
    int64_t now = Tools::GetTimeSnamp();
    int64_t elapsed = now - d->last_heart_time;
    if (elapsed < daojishi) return;
    int64_t n = elapsed / daojishi;
    if (d->heart_num + n >= 5) {
        d->heart_num = 5;
        d->last_heart_time = now;
    } else {
        d->heart_num += static_cast<int32_t>(n);
        d->last_heart_time += n * daojishi;
    }
}

void PlayerDataManager::Update() {
    if (!mInit || !GlobalData::pData) return;
    PlayerData* d = GlobalData::pData;
    if (d->heart_num > 4) {
        d->left_time_str = "";
        return;
    }
    int64_t a = Tools::GetTimeSnamp() - d->last_heart_time;
    if (a >= daojishi) Tools::AddOneHeart();
    int64_t left = daojishi - a;
    // Quotient and remainder truncate toward zero, as the countdown always did.
    d->left_time_str = fmt::format("{:02}:{:02}", left / 60, left % 60);
}

void PlayerDataManager::OnApplicationQuit() { SaveData(); }

RandomLevel PlayerDataManager::CreateRandomStages(int level, int sub_level) {
    PlayerData* d = GlobalData::pData;
    if (!d) return {};
    if (!d->RandomStageDatas.empty() && !d->RandomStageIndexs.empty()) {
        for (const RandomLevel& r : d->RandomStageDatas)
            if (r.level == level && r.sub_level == sub_level) return r;
    }
    if (d->RandomStageIndexs.empty()) {
        for (int s = GlobalData::MinStage; s <= GlobalData::MaxStage(); ++s) d->RandomStageIndexs.push_back(s);
        for (int n = static_cast<int>(d->RandomStageIndexs.size()); n >= 2; --n) {
            int k = engine::Random::Range(0, n);
            std::swap(d->RandomStageIndexs[static_cast<size_t>(k)], d->RandomStageIndexs[static_cast<size_t>(n - 1)]);
        }
    }
    RandomLevel r;
    r.level = level;
    r.sub_level = sub_level;
    if (d->RandomStageIndexs.empty()) return r;  // a table without stages past the tutorial stretch
    int i = engine::Random::Range(0, static_cast<int>(d->RandomStageIndexs.size()));
    int s = d->RandomStageIndexs[static_cast<size_t>(i)];
    d->RandomStageIndexs.erase(d->RandomStageIndexs.begin() + i);
    r.stageIndex = s;
    r.real_level = static_cast<int32_t>(std::ceil(static_cast<float>(s) / 15.0f));
    r.real_sub_level = s % 15 == 0 ? 15 : s % 15;
    d->RandomStageDatas.push_back(r);
    SaveData();
    return r;
}
