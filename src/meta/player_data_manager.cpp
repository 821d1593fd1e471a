#include "src/meta/player_data_manager.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <stdexcept>

#include "engine/core/random.hpp"
#include "engine/core/sha256.hpp"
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
#include "src/meta/language_manager.hpp"
#include "src/core/tools.hpp"

PlayerDataManager* PlayerDataManager::self = nullptr;
std::unique_ptr<PlayerData> PlayerDataManager::record;
std::unique_ptr<PlayerData> PlayerDataManager::kept_;

namespace {
SettingComponent* Settings() {
    if (GameEntryBase::Setting) return GameEntryBase::Setting;
    return FrameworkComponents::Get<SettingComponent>();
}

// a − b, held at the ends of the 64-bit range: the heart clock subtracts a
// stored time, and a damaged record may hold any (−2^63 included).
int64_t ClampedSub(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// "{0:D2}" of the countdown: at least two digits, the sign in front of them.
std::string TwoDigits(int64_t v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }
}  // namespace

void PlayerDataManager::ResetForTests() {
    self = nullptr;
    record.reset();
    kept_.reset();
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
    GlobalData::progress.getResult = [](int level, int sub_level) {
        return GlobalData::pData ? GlobalData::pData->GetLevelData(level, sub_level) : OneLevel{};
    };
    GlobalData::progress.getFrontier = [] {
        return GlobalData::pData ? TrueLevel{GlobalData::pData->unlock_level, GlobalData::pData->unlock_sublevel}
                                 : TrueLevel{};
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

std::string PlayerDataManager::KeepCopy(const std::string& text, const char* prefix) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    auto file = engine::AppPaths::DataDir() / fmt::format("{}-{}.txt", prefix, stamp);
    std::string err;
    if (engine::AtomicFile::Write(file, text, &err)) return "its text was kept in " + file.string();
    return "keeping its text failed: " + err;
}

namespace {
// The table's levels, or 0 when the table cannot be loaded (reported where it
// failed; the game cannot start a stage then, and a record is not cut down to
// a table that is missing).
int32_t TableLevels() {
    try {
        return GlobalData::MAXLEVEL();
    } catch (const std::exception&) {
        return 0;
    }
}
}  // namespace

RecordLimits PlayerDataManager::Limits() {
    RecordLimits l;
    l.minStage = GlobalData::MinStage;
    l.languages = LanguageManager::Instance().GetLanguageCount();
    l.now = Tools::GetTimeSnamp();
    l.tableLevels = TableLevels();
    if (l.tableLevels > 0) l.maxStage = GlobalData::MaxStage();  // the same table, loaded
    l.lastLevel = LastLevel();
    return l;
}

int32_t PlayerDataManager::LastLevel() {
    const int32_t table = TableLevels();
    return table > 0 ? table * kLevelsPerTableLevel : std::numeric_limits<int32_t>::max() / GlobalData::kSubLevels;
}

PlayerData PlayerDataManager::ReadRecord(const std::string& text, const char* what) {
    std::string error;
    std::vector<std::string> problems;
    std::optional<PlayerData> parsed = PlayerData::FromJson(text, &error, &problems);
    if (!parsed) {
        ZelDebug::Error(fmt::format("{} could not be read ({}); {} and a new record was started", what, error,
                                    KeepCopy(text, "user_data.unreadable")));
        return PlayerData{};
    }
    const size_t wrongType = problems.size();
    std::vector<std::string> repaired;
    parsed->Repair(Limits(), repaired);
    if (!problems.empty() || !repaired.empty()) {
        std::string found;
        if (wrongType > 0)
            found = fmt::format("values of the wrong type, which keep their new-record values ({})",
                                fmt::join(problems, "; "));
        if (!repaired.empty())
            found += fmt::format("{}values out of range, which were brought into it ({})", found.empty() ? "" : "; ",
                                 fmt::join(repaired, "; "));
        ZelDebug::Error(fmt::format("{} had {}; everything else was read, and {}", what, found,
                                    KeepCopy(text, "user_data.repaired")));
    }
    return std::move(*parsed);
}

void PlayerDataManager::LoadData() {
    SettingComponent* settings = Settings();
    if (mUpgradeData) {
        Install(ReadRecord(settings->GetString("user_data", "{}"), "The saved player record"));
    } else {
        // First run of this version: migrate the legacy file once.
        std::string text;
        bool migrate = true;
        try {
            text = LoadJson(datafile);
        } catch (const UnreadableFile& e) {
            // Not empty, just out of reach for now (a directory, a permission):
            // it is not marked migrated, so the next start tries again. This
            // run goes on with what the store holds from an earlier such run.
            ZelDebug::Error(
                fmt::format("{}; the migration of the saved progress will be tried again on the next start", e.what()));
            migrate = false;
        } catch (const std::runtime_error& e) {
            // An empty legacy file holds nothing to migrate: the error is
            // written and the player continues with a new record, which is
            // stored so the empty file is not read again on every start.
            ZelDebug::Error(e.what());
            text = "{}";
        }
        if (!migrate) {
            Install(ReadRecord(settings->GetString("user_data", "{}"), "The saved player record"));
        } else {
            Install(ReadRecord(text, "The legacy save file"));
            settings->SetBool("Upgrade_Data", true);
            mUpgradeData = true;
            SaveData();
        }
    }
    RefereshHeart();
}

std::string PlayerDataManager::LoadJson(const std::string& filename) {
    std::filesystem::path path = engine::AppPaths::DataDir().string() + filename;
    ZelDebug::Log(path.string());
    std::string error;
    std::optional<std::string> text = engine::AtomicFile::Read(path, &error);
    if (!text) {
        if (error.empty()) return "{}";  // no legacy file
        throw UnreadableFile(filename + " cannot be read (" + error + ")");
    }
    if (text->empty()) throw std::runtime_error(filename + " is empty!");
    return *text;
}

void PlayerDataManager::SaveData() {
    if (!GlobalData::pData) return;
    SaveData(GlobalData::pData->ToJson(), datafile);
}

void PlayerDataManager::BeginScratchRecord() {
    if (!record || kept_) return;
    kept_ = std::move(record);
    record = std::make_unique<PlayerData>(*kept_);
    GlobalData::pData = record.get();
}

void PlayerDataManager::EndScratchRecord() {
    if (!kept_) return;
    record = std::move(kept_);
    GlobalData::pData = record.get();
}

void PlayerDataManager::SaveData(const std::string& json, const std::string& /*filename*/) {
    if (kept_) return;  // a play-test's scratch record is never saved
    SettingComponent* s = Settings();
    if (s) s->SetString("user_data", json);
    // Traced before the write: a run killed during it finds on disk this
    // record or the one saved before it (hexpop-kill-test checks exactly that).
    if (engine::Trace::enabled())
        engine::Trace::Write("save", {{"key", "user_data"},
                                      {"bytes", json.size()},
                                      {"sha256", engine::Sha256::Hex(engine::Sha256::Hash(json))}});
    // A save moment puts the record on disk now: the store alone reaches its
    // file only when the application pauses or quits, and a process killed in
    // between (the system ending it, a crash) would lose everything since.
    if (s) s->Save();
}

void PlayerDataManager::RefereshHeart() {
    PlayerData* d = GlobalData::pData;
    if (!d || d->heart_num >= 5) return;
    int64_t now = Tools::GetTimeSnamp();
    int64_t elapsed = ClampedSub(now, d->last_heart_time);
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
    int64_t a = ClampedSub(Tools::GetTimeSnamp(), d->last_heart_time);
    if (a >= daojishi) Tools::AddOneHeart();
    d->left_time_str = CountdownText(ClampedSub(daojishi, a));
}

std::string PlayerDataManager::CountdownText(int64_t left) {
    // Quotient and remainder truncate toward zero; a negative part keeps two
    // digits after its sign ("00:-05" on a frame that comes 5 s late).
    if (left < 100 * 60) return TwoDigits(left / 60) + ":" + TwoDigits(left % 60);
    // Only a clock set back while the game runs gets this far (a record
    // whose period lies over a day ahead is repaired at load): hours, held at
    // 99 so the text keeps to its field.
    constexpr int64_t kShownMax = 99 * 3600 + 59 * 60 + 59;
    const int64_t s = std::min(left, kShownMax);
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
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
