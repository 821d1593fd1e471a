/*
 * Holds the editor's state for the life of the process and moves stages between the board, the
 * stage files and the play-test. BeginPlayTest redirects the resource roots and the player record
 * and remembers the old roots; EndPlayTest, reached through PlayTestOver, puts them back. The two
 * must stay paired, since both change state shared with the rest of the game.
 */
#include "src/editor/editor_session.hpp"

#include <unistd.h>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/play/level_scene.hpp"

namespace fs = std::filesystem;

EditorSession& EditorSession::Get() {
    static EditorSession session;
    return session;
}

// The verdict goes first because it works inside the scratch folder that is deleted next. The
// error code keeps a failed removal from throwing out of the destructor.
EditorSession::~EditorSession() {
    verdict_.reset();
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
}

// The process id keeps two editors running at once out of each other's files.
fs::path EditorSession::Scratch() const {
    return fs::temp_directory_path() / ("hexpop-editor-" + std::to_string(::getpid()));
}

// Created on first use, so verdictProgram has to be set before that; later changes have no effect.
EditorVerdict& EditorSession::Verdict() {
    if (!verdict_) {
        std::error_code ec;
        fs::path program = verdictProgram.empty() ? fs::read_symlink("/proc/self/exe", ec) : verdictProgram;
        verdict_ = std::make_unique<EditorVerdict>(program, Scratch() / "verdict");
    }
    return *verdict_;
}

std::vector<Level> EditorSession::TableRows() {
    std::vector<Level> rows;
    try {
        for (const TbLevel::Row& r : LevelManager::Tb_Level().DataList()) rows.push_back(*r);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The editor has no level table: ") + e.what());
    }
    return rows;
}

fs::path EditorSession::StagesDir() { return engine::AppPaths::DataDir() / "stages"; }

fs::path EditorSession::StageFile() const {
    const TrueLevel at = GlobalData::ConvertLevelID2TrueLevel(board.Fields().Id);
    return StagesDir() / (std::to_string(at.level) + "-" + std::to_string(at.sub_level) + ".txt");
}

// Each draft line starts with "#", ahead of the source text. The trace is written only after the
// file is.
bool EditorSession::Save(const std::vector<EditorFinding>& findings, std::string* error) const {
    std::string text;
    if (!findings.empty()) {
        text += "# Draft: the checker finds " + std::to_string(findings.size()) + " problem(s)\n";
        for (const EditorFinding& f : findings) text += "#   " + f.text + "\n";
    }
    text += board.ToSource();
    const fs::path file = StageFile();
    if (!engine::AtomicFile::Write(file, text, error)) return false;
    engine::Trace::Write("editor_saved",
                         {{"file", file.string()}, {"draft", !findings.empty()}, {"bytes", text.size()}});
    return true;
}

// The board is replaced only after the text has parsed, so a failed open leaves the current stage
// untouched.
bool EditorSession::Open(std::string* error) {
    const fs::path file = StageFile();
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    if (!text) {
        if (error) *error = file.string();
        return false;
    }
    std::vector<std::string> errors;
    auto stage = EditorBoard::ParseSource(*text, &errors);
    if (!stage) {
        if (error) *error = errors.empty() ? file.string() : errors.front();
        return false;
    }
    board.Load(stage->first, stage->second);
    return true;
}

// Whatever can fail comes before the first change to shared state, so a false return leaves
// nothing to undo.
bool EditorSession::BeginPlayTest(std::string* error) {
    if (playTest_) return false;
    const fs::path assets = Scratch() / "play";
    std::error_code ec;
    fs::remove_all(assets, ec);
    std::optional<TrueLevel> at =
        EditorVerdict::WriteStageAssets(assets, board.Fields(), board.Board(), TableRows(), error);
    if (!at) return false;
    PlayTest p;
    p.stage = *at;
    p.roots = LevelResources::Roots();
    std::vector<fs::path> roots = p.roots;
    // In front, so the scratch assets are found before the shipped ones.
    roots.insert(roots.begin(), assets);
    LevelResources::SetRoots(roots);
    // Drops level data loaded from the old roots; otherwise the edited stage would not be read.
    LevelManager::ReleaseLevelData();
    PlayerDataManager::BeginScratchRecord();
    playTest_ = p;
    GlobalData::Clear();
    GlobalData::set_level(at->level);
    GlobalData::set_sub_level(at->sub_level);
    if (GlobalData::pData) GlobalData::PrepareAttempt();
    engine::Trace::Write("editor_play_test",
                         {{"stage", std::to_string(at->level) + "-" + std::to_string(at->sub_level)}});
    engine::Runtime::Current().LoadScene(LevelScene::kName);
    return true;
}

// After a play-test of 12-3, loading the level scene for 12-3 continues it, while 12-4 or another
// scene ends it.
bool EditorSession::PlayTestOver(bool levelScene) {
    if (!playTest_) return false;
    if (levelScene && GlobalData::level() == playTest_->stage.level &&
        GlobalData::sub_level() == playTest_->stage.sub_level)
        return false;  // the same stage again (retry)
    EndPlayTest();
    return true;
}

void EditorSession::EndPlayTest() {
    if (!playTest_) return;
    LevelResources::SetRoots(playTest_->roots);
    // Again after the roots change, so the play-test's table does not linger.
    LevelManager::ReleaseLevelData();
    PlayerDataManager::EndScratchRecord();
    playTest_.reset();
    engine::Trace::Write("editor_play_test_end", {});
}
