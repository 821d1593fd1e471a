// The editor driven through its controls, as a player (or a script) would:
// paint a small board, save it, play it in the level scene and come back,
// ask for the verdict and read it from the trace.
#include "src/editor/editor_scene.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/input/input.hpp"
#include "engine/platform/script_click.hpp"
#include "src/core/level_manager.hpp"
#include "src/editor/editor_session.hpp"
#include "src/meta/player_data.hpp"
#include "src/play/level_scene.hpp"
#include "tests/support/meta_app.hpp"

namespace {
// Searches from the newest line back. Parsing is told not to throw, so a line that is not JSON
// gives a value that is no object and is skipped. With no match the result is a JSON null, which
// is why callers test is_object before reading a field.
nlohmann::json LastTraced(const std::vector<std::string>& trace, const std::string& kind) {
    for (auto it = trace.rbegin(); it != trace.rend(); ++it) {
        nlohmann::json j = nlohmann::json::parse(*it, nullptr, false);
        if (j.is_object() && j.value("kind", "") == kind) return j;
    }
    return nullptr;
}

// One long session in which the steps build on each other: the board painted first is the one
// saved, played and judged, so a failure early on ends the test.
TEST(EditorScene, PaintSavePlayAndJudgeAStageThroughTheControls) {
    const auto dir = metatest::FreshDir("editor");
    metatest::MetaApp app(dir, EditorScene::kName);
    ASSERT_TRUE(app.WaitForRecord());
    ASSERT_TRUE(app.RunUntil([] { return metatest::MetaApp::Find("Cell_0_10") != nullptr; }));
    EditorSession& session = EditorSession::Get();
    // The verdict is worked out by the game's own program, started from the build directory, so
    // that program has to be built before this test runs.
    session.verdictProgram = std::filesystem::path(HEXPOP_BINARY_DIR) / "src" / "hexpop";

    // A row of red balls with a cat hanging under it, in red alone.
    for (const char* control :
         {"Brush_1", "Cell_0_10", "btn_fill_row", "Brush_12", "Cell_0_9", "Colour_2", "Colour_3"}) {
        // The order matters: a brush is chosen before the cell it paints, and the row is filled
        // with the red brush before the cat is chosen. The two colour buttons then switch those
        // colours off, leaving red.
        ASSERT_TRUE(app.Click(control)) << control;
        app.Frames(2);
    }
    nlohmann::json board = LastTraced(app.trace, "editor_board");
    ASSERT_TRUE(board.is_object());
    // Eleven red balls in row 10 and the cat below them.
    EXPECT_EQ(board["tiles"], 12);
    EXPECT_EQ(board["findings"], 0);

    ASSERT_TRUE(app.Click("btn_save"));
    app.Frames(2);
    std::ifstream saved(dir / "stages" / "1-1.txt");
    ASSERT_TRUE(saved) << "no stages/1-1.txt in the data directory";
    std::stringstream text;
    text << saved.rdbuf();
    auto parsed = EditorBoard::ParseSource(text.str(), nullptr);
    ASSERT_TRUE(parsed);
    // The saved file is read back and compared with the board in memory, so the text on disk is
    // known to be complete before the play-test.
    EXPECT_EQ(parsed->second, session.board.Board());

    // The play-test: the level scene on this board, left at once with Esc (which costs a heart).
    const std::string record = GlobalData::pData->ToJson();
    // Saves are counted as well as the record compared, because a save that wrote the same content
    // would leave the record looking untouched.
    const size_t savesBefore = std::count_if(app.trace.begin(), app.trace.end(), [](const std::string& l) {
        return l.find("\"kind\":\"save\"") != std::string::npos;
    });
    ASSERT_TRUE(app.Click("btn_play"));
    ASSERT_TRUE(app.RunUntil([] { return engine::Runtime::Current().activeScene().name() == LevelScene::kName; }));
    // The level was given the colours chosen in the editor, not a default set.
    EXPECT_EQ(LevelManager::GetCurrentMapData()->Colour, "1");
    app.Frames(120);
    // Back opens the exit panel, and its OK button then leaves the level.
    app.Back();
    ASSERT_TRUE(app.ClickWhenReady("ExitPanel/trans_root/btn_ok"));
    app.CloseAdvert(90);  // the placeholder interstitial after a level
    ASSERT_TRUE(app.RunUntil([] { return metatest::MetaApp::Find("Cell_0_10") != nullptr; }, 900));
    EXPECT_FALSE(session.PlayTesting());
    EXPECT_EQ(GlobalData::pData->ToJson(), record) << "the play-test changed the player's record";
    EXPECT_EQ(std::count_if(app.trace.begin(), app.trace.end(),
                            [](const std::string& l) { return l.find("\"kind\":\"save\"") != std::string::npos; }),
              savesBefore);
    // Compared with the board read from the file before the play-test, so balls shot or dropped in
    // the level must not have reached the editor's board.
    EXPECT_EQ(parsed->second, session.board.Board()) << "the board changed over the play-test";

    // The verdict, in the background: frames go on while the bot plays.
    // Once the scene change's fade has gone.
    ASSERT_TRUE(app.RunUntil([] { return engine::ScriptClick::FindTarget("btn_verdict") != nullptr; }));
    ASSERT_TRUE(app.Click("btn_verdict"));
    // A time limit and not a number of frames, since the bot works apart from the frame loop and
    // its speed has no link to the frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    int frames = 0;
    while (!LastTraced(app.trace, "editor_verdict").is_object() && std::chrono::steady_clock::now() < until) {
        app.Frames(1);
        ++frames;
        // Leaves processor time to the bot; without the pause the loop would run through frames as
        // fast as it can.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    nlohmann::json verdict = LastTraced(app.trace, "editor_verdict");
    ASSERT_TRUE(verdict.is_object()) << "no verdict within 3 minutes";
    // If the click had blocked until the verdict was there, the loop would have ended at once with
    // hardly any frames counted.
    EXPECT_GT(frames, 10) << "frames waited for the verdict";
    EXPECT_EQ(verdict["games"], 80);
    EXPECT_EQ(verdict["failures"], 0);
    EXPECT_TRUE(verdict["winnable"].get<bool>());
    EXPECT_GT(verdict["budget"].get<int>(), 0);
    EXPECT_FALSE(verdict["like"].get<std::string>().empty());

    // A change of the board cancels a verdict still running.
    ASSERT_TRUE(app.Click("btn_verdict"));
    app.Frames(2);
    // Paints with the brush still chosen, which changes the board while the second verdict is
    // running.
    ASSERT_TRUE(app.Click("Cell_3_9"));
    app.Frames(3);
    EXPECT_TRUE(LastTraced(app.trace, "editor_verdict_cancelled").is_object());
    EXPECT_FALSE(session.Verdict().Running());
}

TEST(EditorScene, AStrokeOverTheCellsPaintsEachOfThem) {
    metatest::MetaApp app(metatest::FreshDir("editor_stroke"), EditorScene::kName);
    ASSERT_TRUE(app.WaitForRecord());
    ASSERT_TRUE(app.RunUntil([] { return metatest::MetaApp::Find("Cell_0_10") != nullptr; }));
    // The session is shared by the process and may still hold the board of an earlier test, so the
    // stroke starts from an empty one.
    ASSERT_TRUE(app.Click("btn_new"));
    ASSERT_TRUE(app.Click("Brush_4"));
    app.Frames(2);
    using metatest::MetaApp;
    // Sends the pointer events directly, since Click would not hold the button down. A frame runs
    // after each event, so the editor sees the pointer over each cell in turn.
    engine::Input::PointerDown(MetaApp::CentreOf(MetaApp::Find("Cell_-5_8")));
    app.Frames(1);
    for (const char* cell : {"Cell_-4_8", "Cell_-3_8", "Cell_-2_8"}) {
        engine::Input::PointerMove(MetaApp::CentreOf(MetaApp::Find(cell)));
        app.Frames(1);
    }
    engine::Input::PointerUp(MetaApp::CentreOf(MetaApp::Find("Cell_-2_8")));
    app.Frames(2);
    const EditorBoard& b = EditorSession::Get().board;
    for (int x = -5; x <= -2; ++x) EXPECT_EQ(b.At(x, 8).id, 4) << x;
    EXPECT_EQ(b.At(-1, 8).id, 0);
    // Exactly the four cells of the stroke, so nothing was painted elsewhere on the board.
    EXPECT_EQ(b.Board().map_data.size(), 4u);
}

TEST(EditorScene, TheMapsSettingsMenuOpensTheEditor) {
    metatest::MetaApp app(metatest::FreshDir("editor_menu"), "1.main");
    ASSERT_TRUE(app.WaitForRecord());
    ASSERT_TRUE(app.ClickWhenReady("btn_setting"));
    app.Frames(60);  // the entries pop in
    ASSERT_TRUE(app.Click("btn_editor"));
    // The cell at the top centre appears once the editor scene has been built, so finding it shows
    // that the scene changed.
    EXPECT_TRUE(app.RunUntil([] { return metatest::MetaApp::Find("Cell_0_10") != nullptr; }));
}

TEST(EditorScene, ABoardWithFindingsIsSavedAsADraftButNotPlayedOrJudged) {
    const auto dir = metatest::FreshDir("editor_draft");
    metatest::MetaApp app(dir, EditorScene::kName);
    ASSERT_TRUE(app.WaitForRecord());
    ASSERT_TRUE(app.RunUntil([] { return metatest::MetaApp::Find("Cell_0_10") != nullptr; }));
    // One red ball at (-3, 4) hangs from nothing, which gives the board a finding. Saving still
    // works, while play, verdict and copy are each refused.
    for (const char* control : {"btn_new", "Brush_1", "Cell_-3_4", "btn_save", "btn_play", "btn_verdict", "btn_copy"}) {
        ASSERT_TRUE(app.Click(control)) << control;
        app.Frames(2);
    }
    EXPECT_GT(LastTraced(app.trace, "editor_board")["findings"].get<int>(), 0);
    EXPECT_TRUE(LastTraced(app.trace, "editor_saved")["draft"].get<bool>());
    EXPECT_EQ(std::count_if(app.trace.begin(), app.trace.end(),
                            [](const std::string& l) { return l.find("editor_refused") != std::string::npos; }),
              3);
    // A refusal must come before anything starts, so none of the three actions may have left its
    // own trace line.
    EXPECT_FALSE(LastTraced(app.trace, "editor_play_test").is_object());
    EXPECT_FALSE(LastTraced(app.trace, "editor_verdict_started").is_object());
    EXPECT_FALSE(LastTraced(app.trace, "editor_code").is_object());
}
}  // namespace
