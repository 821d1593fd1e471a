#include "src/play/stage_command.hpp"

#include <fmt/format.h>

#include <charconv>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/meta/intro_cards.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"

namespace {

std::optional<int> WholeNumber(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Waits for the player record, then starts the stage as the start dialog does.
class StageLauncher : public engine::Behaviour {
public:
    TrueLevel stage;
    // Frames to wait for a player record before starting without one.
    static constexpr int kPatienceFrames = 300;

    void Update() override {
        if (launching_) return;
        const bool recordLoading = PlayerDataManager::self && !GlobalData::pData;
        if (recordLoading && ++waited_ < kPatienceFrames) return;
        launching_ = true;
        // The intro cards due before the stage (with --intro-cards) open over the start screen first.
        engine::Ref<StageLauncher> me(this);
        IntroCards::Before((stage.level - 1) * GlobalData::kSubLevels + stage.sub_level, [me] {
            if (StageLauncher* l = me.Get()) l->Go();
        });
    }

    void Go() {
        GlobalData::Clear();  // no lucky-bag prize
        GlobalData::set_level(stage.level);
        GlobalData::set_sub_level(stage.sub_level);
        // Straight in: the attempt as the start dialog prepares it, without the transition screen.
        if (GlobalData::pData) GlobalData::PrepareAttempt();
        else ZelDebug::LogWarning("--stage: no player record; the stage starts without one");
        engine::Runtime::Current().LoadScene(LevelScene::kName);
        engine::Object::Destroy(gameObject());
    }

private:
    int waited_ = 0;
    bool launching_ = false;
};

}  // namespace

std::optional<TrueLevel> StageCommand::Parse(std::string_view text, std::string& error) {
    const size_t dash = text.find('-');
    std::optional<int> level, sub;
    if (dash != std::string_view::npos) {
        level = WholeNumber(text.substr(0, dash));
        sub = WholeNumber(text.substr(dash + 1));
    }
    if (!level || !sub || *level < 1 || *sub < 1 || *sub > GlobalData::kSubLevels) {
        error = fmt::format("--stage \"{}\": expected LEVEL-SUBLEVEL, e.g. 1-1 (level from 1, sub-level 1..{})", text,
                            GlobalData::kSubLevels);
        return std::nullopt;
    }
    return TrueLevel{*level, *sub};
}

bool StageCommand::Check(TrueLevel stage, std::string& error) {
    try {
        const int rows = static_cast<int>(LevelManager::Tb_Level().DataList().size());
        if (stage.level > GlobalData::MAXLEVEL()) {
            if (GlobalData::MAXLEVEL() > 0) return true;  // a random stage, mapped onto the table when played
            error = fmt::format("--stage {}-{}: the level table has {} rows, not one whole level", stage.level,
                                stage.sub_level, rows);
            return false;
        }
        const int id = GlobalData::ConvertTrueLevel2LevelID(stage);
        if (!LevelManager::Tb_Level().GetOrDefault(id)) {
            error = fmt::format("--stage {}-{}: the level table has no row {}", stage.level, stage.sub_level, id);
            return false;
        }
        const std::string path = GlobalData::LevelPath(stage.level, stage.sub_level);
        if (!LevelResources::Find(path, BoardAsset::kFileExtension)) {
            error = fmt::format("--stage {}-{}: no board asset \"{}\"", stage.level, stage.sub_level, path);
            return false;
        }
        return true;
    } catch (const LevelDataError& e) {
        error = fmt::format("--stage {}-{}: {}", stage.level, stage.sub_level, e.what());
        return false;
    }
}

void StageCommand::Launch(TrueLevel stage) {
    auto* go = engine::GameObject::Create("StageLauncher");
    go->AddComponent<StageLauncher>()->stage = stage;
    engine::GameObject::DontDestroyOnLoad(go);
}

bool StageCommand::DumpBoard(const std::filesystem::path& file, std::string& error) {
    if (!GamePlay::Instance) {
        error = fmt::format("--dump-board {}: no level is running, there is no board to write", file.string());
        return false;
    }
    std::string why;
    if (!engine::AtomicFile::Write(file, GamePlay::Instance->BoardRecord().dump() + "\n", &why)) {
        error = fmt::format("--dump-board {}: {}", file.string(), why);
        return false;
    }
    return true;
}
