/*
 * Serves the command-line options that start a given stage, check an asset folder and dump the
 * running board. A stage text becomes a TrueLevel, is checked against the level table and its
 * board asset, and is then handed to a launcher object that waits for the player record, lets the
 * intro cards run and loads the level scene. Launch does no checking itself, so Parse and Check
 * belong before it. Failures come back as false or an empty optional with a message in error,
 * leaving the reporting to the caller.
 */
#include "src/play/stage_command.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/meta/intro_cards.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"

namespace {

// The whole text must be the number: "12a" stops early and is refused, as are an empty text and a
// value too large for int. A minus sign is accepted, so callers check the range themselves.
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
        // Without a PlayerDataManager there is no record to wait for, and the stage starts on the
        // first Update.
        const bool recordLoading = PlayerDataManager::self && !GlobalData::pData;
        // The counter advances just while the record is loading. Frames 1 to 299 return here, and
        // the 300th goes on without a record.
        if (recordLoading && ++waited_ < kPatienceFrames) return;
        // Set before the cards open, because Update keeps running while they are shown and would
        // open them again.
        launching_ = true;
        // The intro cards due before the stage (with --intro-cards) open over the start screen first.
        engine::Ref<StageLauncher> me(this);
        // Numbers the stages in one sequence from 1: stage 1-3 is 3, and 2-1 is kSubLevels + 1.
        // The callback holds a Ref, so it does nothing if the launcher is gone by then.
        IntroCards::Before((stage.level - 1) * GlobalData::kSubLevels + stage.sub_level, [me] {
            if (StageLauncher* l = me.Get()) l->Go();
        });
    }

    void Go() {
        GlobalData::Clear();  // no lucky-bag prize
        // The stage is stored before PrepareAttempt, which is not passed a level.
        GlobalData::set_level(stage.level);
        GlobalData::set_sub_level(stage.sub_level);
        // Straight in: the attempt as the start dialog prepares it, without the transition screen.
        if (GlobalData::pData) GlobalData::PrepareAttempt();
        else ZelDebug::LogWarning("--stage: no player record; the stage starts without one");
        engine::Runtime::Current().LoadScene(LevelScene::kName);
        // The launcher is kept across scene loads, so it has to remove itself once the level is
        // requested.
        engine::Object::Destroy(gameObject());
    }

private:
    int waited_ = 0;
    bool launching_ = false;
};

}  // namespace

std::optional<TrueLevel> StageCommand::Parse(std::string_view text, std::string& error) {
    // Splits at the first dash: "1-2-3" leaves "2-3" as the sub-level and "-1-2" leaves an empty
    // level, and both are refused. Without a dash both numbers stay unset and fail the same test.
    const size_t dash = text.find('-');
    std::optional<int> level, sub;
    if (dash != std::string_view::npos) {
        level = WholeNumber(text.substr(0, dash));
        sub = WholeNumber(text.substr(dash + 1));
    }
    // The level has no upper limit here; Check compares it with the table.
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
        // Levels past the last whole one return early, so neither a table row nor a board is
        // looked up for them. If the table does not hold one whole level, there is nothing to map
        // them onto.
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
        const std::optional<std::filesystem::path> board = LevelResources::Find(path, BoardAsset::kFileExtension);
        if (!board) {
            error = fmt::format("--stage {}-{}: no board asset \"{}\"", stage.level, stage.sub_level, path);
            return false;
        }
        // A failed size query sets ec and is not taken for an empty file; LoadFile below then
        // deals with the file. The size must be read before ec is tested.
        if (std::error_code ec; std::filesystem::file_size(*board, ec) == 0 && !ec) {
            error = fmt::format("--stage {}-{}: the board asset {} is empty (0 bytes)", stage.level, stage.sub_level,
                                board->string());
            return false;
        }
        BoardAsset::LoadFile(*board);  // a board that does not read is refused here, not played empty
        return true;
    } catch (const LevelDataError& e) {
        error = fmt::format("--stage {}-{}: {}", stage.level, stage.sub_level, e.what());
        return false;
    }
}

bool StageCommand::CheckAssets(const std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path catalogue = dir / (std::string(TileCenter::path) + TileCenter::kFileExtension);
    // A folder without a catalogue passes this step; a catalogue that is present must be non-empty
    // and must parse.
    if (fs::exists(catalogue, ec)) {
        try {
            const std::vector<uint8_t> bytes = LevelResources::ReadFile(catalogue);
            if (bytes.empty()) {
                error = fmt::format("--assets {}: the tile catalogue {} is empty (0 bytes)", dir.string(),
                                    catalogue.string());
                return false;
            }
            std::vector<std::string> skipped;  // reported when the game loads it; the rest is usable
            // The parsed result is dropped, since the call is made for the LevelDataError it
            // throws on unusable data.
            TileCenter::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              catalogue.string(), &skipped);
        } catch (const LevelDataError& e) {
            error = fmt::format("--assets {}: {}", dir.string(), e.what());
            return false;
        }
    }
    // Stage 1-1 serves as the sample path for finding the boards folder. Its subfolders are not
    // searched.
    const fs::path boards = dir / fs::path(GlobalData::LevelPath(1, 1)).parent_path();
    std::vector<fs::path> empty;
    // If the folder cannot be opened, the error-code form yields an empty range, so a missing
    // boards folder is not reported as an error.
    for (const auto& e : fs::directory_iterator(boards, ec))
        if (e.path().extension() == BoardAsset::kFileExtension && e.is_regular_file(ec) && e.file_size(ec) == 0 && !ec)
            empty.push_back(e.path());
    if (!empty.empty()) {
        // Directory order is unspecified, so sorting makes the message name the same file each
        // time. With three empty boards it names the first and adds "and 2 more".
        std::sort(empty.begin(), empty.end());
        error = fmt::format("--assets {}: the board asset {} is empty (0 bytes){}", dir.string(), empty[0].string(),
                            empty.size() > 1 ? fmt::format(", and {} more", empty.size() - 1) : "");
        return false;
    }
    return true;
}

void StageCommand::Launch(TrueLevel stage) {
    auto* go = engine::GameObject::Create("StageLauncher");
    go->AddComponent<StageLauncher>()->stage = stage;
    // Keeps the launcher alive if a scene changes while it is still waiting for the record or the
    // cards.
    engine::GameObject::DontDestroyOnLoad(go);
}

bool StageCommand::DumpBoard(const std::filesystem::path& file, std::string& error) {
    // Instance is null when no level is running, so this test must come before BoardRecord is
    // called through it.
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
