/*
 * Drives the game's entry object through real frames and checks what start-up, pausing, quitting,
 * restarting and destruction leave behind. The fixture builds the framework object in SetUp, but
 * its components are published only when the first Frame runs, so a test can load configuration
 * text in between and have start-up act on it. Much of the state is static (published component
 * slots, log hook, gate, crash reporter), so it is reset around the fixture's tests. Persistence
 * is checked by reading the files in the test's own data directory. The last two tests use no
 * fixture and exercise log formatting and crash reporting alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/app_paths.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/framework/builtin/data_node_component.hpp"
#include "src/framework/builtin/resource_component.hpp"
#include "src/framework/framework_dictionary.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_dictionary_data.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_log_helper.hpp"

using namespace engine;

namespace {
// Records log lines in order for as long as it lives. The listener holds this object's address, so
// an instance must stay where it was constructed and must not be copied or moved.
struct Captured {
    std::vector<std::pair<LogType, std::string>> lines;
    int token;
    Captured() {
        // The text arrives as a view and is stored as a std::string, so the recorded lines outlive
        // the log call. The second argument is dropped here, because the checks look only at the
        // type and the message.
        token = Log::AddListener([this](std::string_view t, std::string_view, LogType k) { lines.emplace_back(k, t); });
    }
    ~Captured() { Log::RemoveListener(token); }
};

// Gives each test a fresh framework that has not run a frame yet. What must be in place before
// start-up, such as configuration text or a camera, goes before the first rt.Frame call.
class GameEntryTest : public ::testing::Test {
protected:
    // The order matters: the directory and asset roots are set and the statics cleared before
    // CreateFrameworkObject, so that the new framework meets neither another test's paths nor its
    // leftover state.
    void SetUp() override {
        // A data directory of this test's own (never the user's).
        dataDir =
            std::filesystem::temp_directory_path() / ("hexpop_entry_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory of the same name may remain from an aborted run;
        // old settings or log files in it would upset the file checks.
        std::filesystem::remove_all(dataDir);
        AppPaths::SetDataDir(dataDir);
        Resources::SetRoots({std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets"});
        GameEntry::ResetStatics();
        GameService::ResetForTests();
        AppBootstrap::CreateFrameworkObject();
    }
    // Runs while rt is still alive, as members are destroyed only after TearDown. The reporter is
    // cleared because a test may have given it a lambda that refers to its own locals, which are
    // gone by now.
    void TearDown() override {
        ZelLogHelper::Uninstall();
        ZelLogHelper::crashReporter = nullptr;
        ZelDebug::gate = nullptr;
        GameEntry::ResetStatics();
        Resources::SetRoots({});
    }
    std::filesystem::path dataDir;
    // Members are destroyed in reverse order of declaration: rt, then cleanup, then dataDir. The
    // pointer to dataDir is therefore still valid when remove_all runs, and moving any of the
    // three would break this.
    struct Cleanup {  // destroyed after rt, which saves the stores on its way out
        std::filesystem::path* dir;
        ~Cleanup() { std::filesystem::remove_all(*dir); }
    } cleanup{&dataDir};
    Runtime rt;
};
}  // namespace

TEST_F(GameEntryTest, StartUpPublishesComponentsButWaitsForTheSdk) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    // The framework object exists since SetUp, yet nothing is initialised until the first frame;
    // this check fails if the work moves into object creation.
    EXPECT_FALSE(GameEntry::HaveInitCustomComponents);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(GameEntryBase::MainCamera, camera);
    ASSERT_NE(GameEntryBase::Resource, nullptr);
    EXPECT_EQ(GameEntryBase::Resource, FrameworkComponents::Get<ResourceComponent>());
    // The path carries no extension; LoadText is given a list of extensions to try, while HasAsset
    // finds the same asset without one. A missing asset gives a false result rather than a
    // failure.
    EXPECT_TRUE(GameEntryBase::Resource->LoadText("config/zel_config", {".json"}));
    EXPECT_TRUE(GameEntryBase::Resource->HasAsset("config/zel_config"));
    EXPECT_FALSE(GameEntryBase::Resource->LoadText("config/no_such_asset"));
    EXPECT_TRUE(GameEntry::HaveInitCustomComponents);
    // Custom components being ready and the SDK being ready are separate states: one frame
    // completes the first and leaves the second open.
    EXPECT_FALSE(GameEntry::InitSDKFinished);
    ASSERT_NE(GameEntryBase::DataNode, nullptr);
    EXPECT_TRUE(GameEntryBase::DataNode->GetBool("play.needOffLine"));
    EXPECT_NE(GameEntryBase::Base, nullptr);
    EXPECT_EQ(GameEntryBase::Debugger, nullptr);  // not carried by this build
    EXPECT_EQ(rt.targetFrameRate, 60);
    EXPECT_FALSE(rt.multiTouchEnabled);
    EXPECT_TRUE(GameService::Instance()->IsFirstOpenMap);
    EXPECT_FALSE(GameService::Instance()->ZhenDongOn);
}

// Each outer pass runs 60 frames of 1/60 s, one second in all. The first frame already counts 1,
// so pass s ends at s + 2: seen[0] is 2 and seen[58] is 60. The next step restarts at 0, not 1,
// which makes a full cycle 61 values long.
TEST_F(GameEntryTest, OnlineCounterTicksOncePerSecondAndWrapsAfterSixty) {
    auto* entry = GameObject::Find("GameFramework")->GetComponent<GameEntry>();
    rt.Frame(1.0 / 60);
    EXPECT_EQ(entry->currentOLTime, 1);  // first call at once
    std::vector<float> seen;
    for (int s = 0; s < 61; ++s) {
        for (int f = 0; f < 60; ++f) rt.Frame(1.0 / 60);
        seen.push_back(entry->currentOLTime);
    }
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[58], 60);
    EXPECT_EQ(seen[59], 0);  // 61 would exceed 60
    EXPECT_EQ(seen[60], 1);
}

TEST_F(GameEntryTest, PauseReachesAudioAndTheHook) {
    std::vector<bool> hook;
    GameEntry::OnPauseAction = [&](bool p) { hook.push_back(p); };
    rt.Frame(1.0 / 60);
    rt.SetPaused(true);
    EXPECT_TRUE(AudioListener::pause());
    rt.SetPaused(false);
    EXPECT_FALSE(AudioListener::pause());
    // Exactly two entries: the hook is called once per change, and the ordinary frame before the
    // pause does not call it.
    EXPECT_EQ(hook, (std::vector<bool>{true, false}));
}

// A fresh installation has no table: the quit skips the time without an
// error (every error line would go to the crash reporter as a failure).
TEST_F(GameEntryTest, QuitWithoutTheTableIsQuiet) {
    // Created before the first frame, so error lines from start-up fail the test as well as those
    // from quitting.
    Captured cap;
    rt.Frame(1.0 / 60);
    ZelDictionaryData::ResetInstance();
    rt.Quit();
    for (auto& [k, t] : cap.lines) EXPECT_TRUE(k != LogType::Error && k != LogType::Exception) << t;
    EXPECT_EQ(ZelDictionaryData::Instance(), nullptr);
}

TEST_F(GameEntryTest, QuitStoresTheOfflineTimeInTheTable) {
    rt.Frame(1.0 / 60);
    ASSERT_NE(GameEntryBase::Setting, nullptr);
    // Puts the table into the settings store, which the previous test leaves out. Dropping the
    // instance afterwards means that the quit has to get the table again by itself.
    ZelDictionaryData::CreateInStore(*GameEntryBase::Setting);
    ZelDictionaryData::ResetInstance();
    rt.Quit();
    ASSERT_NE(ZelDictionaryData::Instance(), nullptr);
    std::string stamp = ZelDictionaryData::Instance()->GetValue("OffLineData", "");
    // The time itself depends on the clock, so only the length is compared: 10 characters of date,
    // 8 of time, 3 of milliseconds and 2 blanks make 23.
    EXPECT_EQ(stamp.size(), std::string("2026-12-23 12:00:00 000").size()) << stamp;
    ZelDictionaryData::ResetInstance();
}

namespace {
// Asks the framework to shut down from inside a frame, as a button would.
class ShutdownOnUpdate : public Behaviour {
public:
    // Set by the test after AddComponent returns and read in the next frame's Update.
    GameEntryBase::ShutdownType kind = GameEntryBase::ShutdownType::None;
    void Update() override {
        GameEntryBase::Shutdown(kind);
        // The component removes itself after one request, so that later frames do not ask for
        // another shutdown.
        Destroy(this);
    }
};
// Looks only at the top level of the directory. rfind with position 0 can match only at the start
// of the name, so it works as a prefix test.
std::vector<std::filesystem::path> LocalLogFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("hexpop_Log_", 0) == 0) out.push_back(e.path());
    return out;
}
// A file that cannot be opened reads as empty text, so a check that searches for a string then
// fails instead of throwing.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

// "ShowAllLog" opens the gate of ZelDebug's gated levels (LogE and LogEST
// included); "LogLocalWriter" sends every line to a local log file.
TEST_F(GameEntryTest, ShowAllLogOpensTheGateAndLogLocalWriterWritesTheLocalFile) {
    FrameworkComponents::Get<ZelConfigComponent>()->LoadFromText(
        R"({"CustomDic": [{"name": "ShowAllLog", "type": "Bool", "value": true},
                          {"name": "LogLocalWriter", "type": "Bool", "value": true}]})");
    rt.Frame(1.0 / 60);
    auto files = LocalLogFiles(dataDir);
    ASSERT_EQ(files.size(), 1u);
    {
        // The inner scope ends this capture before the second half of the test starts its own.
        Captured cap;
        ZelDebug::Log("gated info");
        ZelDebug::LogE("gated error {0}", 7);
        ZelDebug::LogEST("at frame 1", "gated error {0} with stack", 8);
        // (each error line also goes to the crash report, which writes a gated line of its own)
        auto has = [&](LogType k, const std::string& t) {
            // Searches the whole list instead of fixed positions, because the crash report adds
            // lines between the expected ones.
            return std::find(cap.lines.begin(), cap.lines.end(), std::pair<LogType, std::string>{k, t}) !=
                   cap.lines.end();
        };
        EXPECT_TRUE(has(LogType::Log, "[Zel] gated info \n \n"));
        EXPECT_TRUE(has(LogType::Error, "[Zel] gated error 7 \n \n"));
        EXPECT_TRUE(has(LogType::Error, "[Zel] gated error 8 with stack \n \nat frame 1"));
    }
    // Read while the framework is still running, so the lines must have reached the disk without
    // waiting for a shutdown.
    const std::string text = ReadAll(files[0]);
    EXPECT_NE(text.find("[Zel] gated info \n \n\n"), std::string::npos) << text;  // line, then its (empty) stack
    // The stack text appears twice: once inside the message that ZelDebug builds, and once more as
    // the stack that the local writer appends after each message.
    EXPECT_NE(text.find("[Zel] gated error 8 with stack \n \nat frame 1\nat frame 1\n"), std::string::npos) << text;

    // The gate closed: the formatting error forms are silent, Error is not.
    FrameworkComponents::Get<ZelConfigComponent>()->LoadFromText(R"({"CustomDic": []})");
    // The text loaded just before has no entries. Since the gate is now closed, loading replaces
    // the former entries instead of merging with them, and the gate follows the current
    // configuration.
    Captured cap;
    ZelDebug::Log("hidden");
    ZelDebug::LogE("hidden {0}", 1);
    ZelDebug::LogEST("", "hidden {0}", 2);
    ZelDebug::Error("shown");
    ASSERT_EQ(cap.lines.size(), 1u);
    EXPECT_EQ(cap.lines[0].second, "[Zel] shown \n \n");
}

TEST_F(GameEntryTest, WithoutLogLocalWriterNoLocalFileIsWritten) {
    rt.Frame(1.0 / 60);
    Log::Info("a line");
    EXPECT_TRUE(LocalLogFiles(dataDir).empty());
}

TEST_F(GameEntryTest, SetLanguageReloadsTheFrameworkDictionary) {
    rt.Frame(1.0 / 60);
    auto* dict = FrameworkComponents::Get<FrameworkDictionary>();
    ASSERT_NE(dict, nullptr);
    // Empties the dictionary, so that the string found below can only come from the reload.
    // SetLanguage returns nothing, so its effect is read from the dictionary.
    dict->RemoveAllRawStrings();
    GameEntryBase::SetLanguage("English");
    EXPECT_EQ(dict->language, "English");
    EXPECT_EQ(dict->GetString("Game.Name"), "hexpop");
    Captured cap;
    GameEntryBase::SetLanguage("Klingon");  // no dictionary of that language: reported, and no strings
    EXPECT_EQ(dict->language, "Klingon");
    EXPECT_EQ(dict->Count(), 0);
    // Scans all captured lines, as other lines may accompany the expected error. The language
    // changes even though its load fails, and the old strings are not kept as a fallback.
    bool reported = false;
    for (auto& [k, t] : cap.lines)
        reported |= k == LogType::Error && t.find("Can not load dictionary 'Default'") != std::string::npos;
    EXPECT_TRUE(reported);
}

// Restart: the settings store is saved, the slots empty at once, and the
// start-up scene builds one framework anew, whose components are published.
TEST_F(GameEntryTest, ShutdownRestartSavesAndBuildsTheFrameworkAnew) {
    // The restart loads this scene by name; without the registration nothing here would build the
    // second framework.
    rt.RegisterScene(AppBootstrap::kStartScene, [](Scene&) { AppBootstrap::CreateFrameworkObject(); });
    rt.Frame(1.0 / 60);
    SettingComponent* oldSettings = GameEntryBase::Setting;
    ASSERT_NE(oldSettings, nullptr);
    oldSettings->SetString("before_restart", "kept");
    // Loaded before the restart for comparison: the same path must give a different result
    // afterwards, which tells a dropped cache from a kept one.
    auto sprite = Sprite::Load("sprites/no_such_sprite");
    GameObject::Create("restarter")->AddComponent<ShutdownOnUpdate>()->kind = GameEntryBase::ShutdownType::Restart;
    rt.Frame(1.0 / 60);  // the request, the old objects' end and the start-up scene
    // The slot is still empty because the new framework object has been created but has not had
    // its first frame. The old pointer must not be used from here on.
    EXPECT_EQ(GameEntryBase::Setting, nullptr);
    EXPECT_NE(ReadAll(dataDir / SettingComponent::kFileName).find("\"before_restart\": \"kept\""), std::string::npos);
    EXPECT_NE(Sprite::Load("sprites/no_such_sprite"), sprite) << "the sprite cache was dropped";
    rt.Frame(1.0 / 60);  // the new entry starts
    // Each comparison adds 0 or 1. A count of 2 would mean that an old persistent object survived
    // beside its replacement, and 0 that it was not rebuilt.
    int frameworks = 0, players = 0;
    for (GameObject* go : rt.persistentScene().GetRootGameObjects()) {
        frameworks += go->name == "GameFramework";
        players += go->name == "PlayerDataManager";
    }
    EXPECT_EQ(frameworks, 1);
    EXPECT_EQ(players, 1);
    ASSERT_NE(GameEntryBase::Setting, nullptr);
    EXPECT_EQ(GameEntryBase::Setting, FrameworkComponents::Get<SettingComponent>());
    EXPECT_NE(GameEntryBase::Platform, nullptr);
    // The new component has read the value back from the file that the old one saved.
    EXPECT_EQ(GameEntryBase::Setting->GetString("before_restart"), "kept");
    EXPECT_EQ(GameEntryBase::Platform, FrameworkComponents::Get<PlatformComponentBase>());
}

// Quit: every quit handler runs while the components are published (the
// offline time reaches the table), then the framework shuts down.
TEST_F(GameEntryTest, ShutdownQuitQuitsAfterTheQuitHandlersAndShutsTheFrameworkDown) {
    rt.Frame(1.0 / 60);
    ZelDictionaryData::CreateInStore(*GameEntryBase::Setting);
    ZelDictionaryData::ResetInstance();
    int reports = 0;
    GameEntryBase::Shutdown(GameEntryBase::ShutdownType::Quit);
    // Installed only after the shutdown, so the count covers later lines alone. With the log hook
    // still in place, the error below would raise it to 1.
    ZelLogHelper::crashReporter = [&](const std::string&, const std::string&, const std::string&) { ++reports; };
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(GameEntryBase::Setting, nullptr);
    EXPECT_EQ(GameEntry::Platform, nullptr);
    EXPECT_NE(ReadAll(dataDir / SettingComponent::kFileName).find("OffLineData"), std::string::npos);
    Log::Error("Late: after the shutdown");
    EXPECT_EQ(reports, 0) << "the log hook is gone";
    ZelDictionaryData::ResetInstance();
}

// The end of the entry object shuts the framework down too.
TEST_F(GameEntryTest, DestroyingTheEntryShutsTheFrameworkDown) {
    // Turns the local writer on before the first frame, so that there is an open log file for the
    // shutdown to close.
    FrameworkComponents::Get<ZelConfigComponent>()->LoadFromText(
        R"({"CustomDic": [{"name": "LogLocalWriter", "type": "Bool", "value": true}]})");
    rt.Frame(1.0 / 60);
    // The test does not save this value itself; finding it in the file shows that destroying the
    // entry saves the store.
    GameEntryBase::Setting->SetString("unsaved", "1");
    Object::Destroy(GameObject::Find("GameFramework"));
    rt.Frame(1.0 / 60);
    EXPECT_EQ(GameEntryBase::Setting, nullptr);
    EXPECT_EQ(GameEntryBase::ZelConfig, nullptr);
    EXPECT_EQ(GameEntry::Platform, nullptr);
    EXPECT_EQ(ZelLogHelper::mLocalWriter, nullptr) << "the local log file is closed";
    EXPECT_NE(ReadAll(dataDir / SettingComponent::kFileName).find("unsaved"), std::string::npos);
}

// Runs without a framework, so the gate is set by hand. An empty gate counts as closed: Log and
// LogWarning are dropped, while Error gets through.
TEST(ZelDebugTest, LineFormAndGate) {
    Captured cap;
    ZelDebug::gate = nullptr;
    ZelDebug::Log("hidden");
    ZelDebug::LogWarning("hidden too");
    ZelDebug::Error("shown");
    ASSERT_EQ(cap.lines.size(), 1u);
    // prefix, message, a blank, a line break, a blank, and the (empty) stack trace after one more line break
    EXPECT_EQ(cap.lines[0].second, "[Zel] shown \n \n");
    ZelDebug::gate = [] { return true; };
    ZelDebug::LogD("{0}+{1}={2}", 1, 2, 3);
    ZelDebug::LogTag("tag", "msg");
    ZelDebug::LogWarning("w", "at x");
    ZelDebug::gate = nullptr;
    // The line from the closed-gate part is still at index 0, so the three new ones take indexes 1
    // to 3.
    ASSERT_EQ(cap.lines.size(), 4u);
    EXPECT_EQ(cap.lines[1].second, "[Zel] 1+2=3 \n \n");
    EXPECT_EQ(cap.lines[2].second, "[Zel] tag=msg \n \n");
    EXPECT_EQ(cap.lines[3], (std::pair<LogType, std::string>{LogType::Warning, "[Zel] w \n \nat x"}));
}

TEST(ZelLogHelperTest, ErrorsAreReportedOnceWithNameAndReason) {
    struct Case {
        std::string text, name, reason;
    };
    // The text is split at its first colon and both parts are trimmed, so "a:b:c" gives "a" and
    // "b:c". Without a colon the whole text is the reason and the name falls back to "Exception".
    for (const Case& c : {Case{"NullReferenceException : Object not set ", "NullReferenceException", "Object not set"},
                          Case{"just broken", "Exception", "just broken"}, Case{"a:b:c", "a", "b:c"}}) {
        auto [n, r] = ZelLogHelper::GetMessageParts(c.text);
        EXPECT_EQ(n, c.name);
        EXPECT_EQ(r, c.reason);
    }
    int reports = 0;
    // The reporter logs an error itself, as one with a failing connection would. If the hook let
    // that line in again, the count would pass 1 and the calls could recurse without end.
    ZelLogHelper::crashReporter = [&](const std::string&, const std::string&, const std::string&) {
        ++reports;
        ZelDebug::Error("reporter failed: network down");  // must not become a second report
    };
    // Installs the log hook that Uninstall removes below. Of the three lines that follow, only the
    // error counts as a report.
    ZelLogHelper::LogMessageReceived();
    Log::Info("fine");
    Log::Warning("meh");
    Log::Error("Bad: thing");
    EXPECT_EQ(reports, 1);
    // There is no TearDown here, and the reporter refers to a local counter, so both statics have
    // to be cleared before the test returns.
    ZelLogHelper::Uninstall();
    ZelLogHelper::crashReporter = nullptr;
}
