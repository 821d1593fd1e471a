#pragma once
// The real start-up with the check addresses pointed at loopback servers by an
// --assets configuration, the network state check switched on: after a few
// frames the native side's EnterForeground message refreshes the network
// state and runs the reachability test. Every trace line of the run is kept.
// Frames are noted in the input log as a runner notes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input_log.hpp"
#include "engine/resources/resources.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/core/level_resources.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/net/check_net_service.hpp"
#include "src/framework/net/command_service.hpp"
#include "src/framework/net/internet_reachability.hpp"
#include "src/framework/net/net_service.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/platform_messages.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_log_helper.hpp"

// Puts back what a start-up run changed in the process once its runtime has
// gone: the framework's statics, the reachability source, the logging hooks,
// the resource roots and the log's echo.
inline void ResetAfterStartup(const std::vector<std::filesystem::path>& levelRoots, bool echo) {
    InternetReachability::Replace(nullptr);
    ZelLogHelper::Uninstall();
    ZelLogHelper::crashReporter = nullptr;
    ZelDebug::gate = nullptr;
    GameEntry::ResetStatics();
    GameService::ResetForTests();
    LevelResources::SetRoots(levelRoots);
    engine::Resources::SetRoots({});
    engine::Log::SetEcho(echo);
}

struct StartupNetRun {
    std::filesystem::path dir;  // the run's own: mods/ and data/ are made in it
    std::string checkUrl1, checkUrl2;
    int framesAfterForeground = 600;
    bool stopWhenChecked = true;  // or run every frame of framesAfterForeground
    // What this machine's network state reads.
    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    // Called before each frame after the foreground message (a test's pacing).
    std::function<void()> beforeFrame;

    std::vector<std::string> trace;  // every line written, in order

    void Run() {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "mods/config");
        {
            std::ifstream shipped(fs::path(HEXPOP_SOURCE_DIR) / "assets/config/zel_config.json");
            nlohmann::json cfg = nlohmann::json::parse(shipped);
            cfg["NetConfigs"]["CheckUrl1"] = checkUrl1;
            cfg["NetConfigs"]["CheckUrl2"] = checkUrl2;
            for (auto& g : cfg["CustomDic"])
                if (g["name"] == "OpenCheckNet" || g["name"] == "ShowNetLog") g["value"] = true;
            std::ofstream(dir / "mods/config/zel_config.json") << cfg.dump(2);
        }
        trace.clear();
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        const bool echo = engine::Log::Echo();
        engine::Log::SetEcho(false);
        InternetReachability::Replace(std::make_unique<Machine>(reach));
        const auto levelRoots = LevelResources::Roots();
        {
            engine::Runtime rt;
            AppOptions options;
            options.assetsOverride = dir / "mods";
            options.dataDir = dir / "data";
            AppBootstrap::Install(options);
            for (int i = 0; i < 5; ++i) Frame(rt);
            EXPECT_TRUE(GameEntry::HaveInitCustomComponents);
            EXPECT_NE(GameEntryBase::WebRequest, nullptr);
            EXPECT_TRUE(PlatformMessages::SendMessage("GameFramework", "EnterForeground", ""));
            for (int i = 0; i < framesAfterForeground; ++i) {
                if (stopWhenChecked && !CheckNetService::Instance()->mDoChecking) break;
                if (beforeFrame) beforeFrame();
                Frame(rt);
            }
            checked = !CheckNetService::Instance()->mDoChecking;
            CheckNetService::ResetForTests();
            CommandService::ResetForTests();
            NetService::ResetForTests();
        }
        engine::Trace::SetSink(nullptr);
        ResetAfterStartup(levelRoots, echo);
    }
    bool checked = false;  // the reachability test had ended when the run stopped

    // The trace lines of these kinds (by their prefix), in order.
    std::vector<nlohmann::json> Lines(const std::vector<std::string>& prefixes) const {
        std::vector<nlohmann::json> out;
        for (const std::string& line : trace) {
            nlohmann::json t = nlohmann::json::parse(line);
            const std::string kind = t["kind"];
            for (const std::string& p : prefixes)
                if (kind.rfind(p, 0) == 0) {
                    out.push_back(t);
                    break;
                }
        }
        return out;
    }

private:
    // As a runner does: the frame is noted (for a recording), then run.
    static void Frame(engine::Runtime& rt) {
        engine::InputLog::NoteFrame(rt.frameCount() + 1, 1.0 / 60, 540, 960);
        rt.Frame(1.0 / 60);
    }
    struct Machine : InternetReachability {
        explicit Machine(NetworkReachability r) : value(r) {}
        NetworkReachability Read() override { return value; }
        NetworkReachability value;
    };
};
