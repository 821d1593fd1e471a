#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/app_paths.hpp"
#include "src/framework/app_bootstrap.hpp"
#include "src/framework/builtin/data_node_component.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_dictionary_data.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_log_helper.hpp"

using namespace engine;

namespace {
struct Captured {
    std::vector<std::pair<LogType, std::string>> lines;
    int token;
    Captured() {
        token = Log::AddListener([this](std::string_view t, std::string_view, LogType k) { lines.emplace_back(k, t); });
    }
    ~Captured() { Log::RemoveListener(token); }
};

class GameEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A data directory of this test's own (never the user's).
        dataDir = std::filesystem::temp_directory_path() /
                  ("hexpop_entry_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        AppPaths::SetDataDir(dataDir);
        GameEntry::ResetStatics();
        GameService::ResetForTests();
        AppBootstrap::CreateFrameworkObject();
    }
    void TearDown() override {
        ZelLogHelper::Uninstall();
        ZelLogHelper::crashReporter = nullptr;
        ZelDebug::gate = nullptr;
        GameEntry::ResetStatics();
    }
    std::filesystem::path dataDir;
    struct Cleanup {  // destroyed after rt, which saves the stores on its way out
        std::filesystem::path* dir;
        ~Cleanup() { std::filesystem::remove_all(*dir); }
    } cleanup{&dataDir};
    Runtime rt;
};
}  // namespace

TEST_F(GameEntryTest, StartUpPublishesComponentsButWaitsForTheSdk) {
    EXPECT_FALSE(GameEntry::HaveInitCustomComponents);
    rt.Frame(1.0 / 60);
    EXPECT_TRUE(GameEntry::HaveInitCustomComponents);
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
    EXPECT_EQ(hook, (std::vector<bool>{true, false}));
}

TEST_F(GameEntryTest, QuitStoresTheOfflineTimeOnlyWhenTheTableExists) {
    Captured cap;
    rt.Frame(1.0 / 60);
    ZelDictionaryData::ResetInstance();
    rt.Quit();  // a fresh installation has no table yet
    bool reported = false;
    for (auto& [k, t] : cap.lines) reported |= t.find("ZelDictionaryData.Instance is null") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(GameEntryTest, QuitStoresTheOfflineTimeInTheTable) {
    rt.Frame(1.0 / 60);
    ASSERT_NE(GameEntryBase::Setting, nullptr);
    ZelDictionaryData::CreateInStore(*GameEntryBase::Setting);
    ZelDictionaryData::ResetInstance();
    rt.Quit();
    ASSERT_NE(ZelDictionaryData::Instance(), nullptr);
    std::string stamp = ZelDictionaryData::Instance()->GetValue("OffLineData", "");
    EXPECT_EQ(stamp.size(), std::string("2026-12-23 12:00:00 000").size()) << stamp;
    ZelDictionaryData::ResetInstance();
}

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
    ASSERT_EQ(cap.lines.size(), 4u);
    EXPECT_EQ(cap.lines[1].second, "[Zel] 1+2=3 \n \n");
    EXPECT_EQ(cap.lines[2].second, "[Zel] tag=msg \n \n");
    EXPECT_EQ(cap.lines[3], (std::pair<LogType, std::string>{LogType::Warning, "[Zel] w \n \nat x"}));
}

TEST(ZelLogHelperTest, ErrorsAreReportedOnceWithNameAndReason) {
    struct Case {
        std::string text, name, reason;
    };
    for (const Case& c : {Case{"NullReferenceException : Object not set ", "NullReferenceException", "Object not set"},
                          Case{"just broken", "Exception", "just broken"},
                          Case{"a:b:c", "a", "b:c"}}) {
        auto [n, r] = ZelLogHelper::GetMessageParts(c.text);
        EXPECT_EQ(n, c.name);
        EXPECT_EQ(r, c.reason);
    }
    int reports = 0;
    ZelLogHelper::crashReporter = [&](const std::string&, const std::string&, const std::string&) {
        ++reports;
        ZelDebug::Error("reporter failed: network down");  // must not become a second report
    };
    ZelLogHelper::LogMessageReceived();
    Log::Info("fine");
    Log::Warning("meh");
    Log::Error("Bad: thing");
    EXPECT_EQ(reports, 1);
    ZelLogHelper::Uninstall();
    ZelLogHelper::crashReporter = nullptr;
}
