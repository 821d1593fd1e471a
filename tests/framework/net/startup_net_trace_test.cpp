// The real start-up, with the check addresses pointed at loopback servers by
// an --assets configuration: the native side's EnterForeground message
// refreshes the network state and runs the reachability test. The run's trace
// is kept as build/<preset>/startup_net_trace.jsonl.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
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
#include "tests/framework/net/startup_net_run.hpp"
#include "tests/support/loopback_http_server.hpp"

namespace {
namespace fs = std::filesystem;

// Starts the program with a changed copy of the shipped configuration, in which the first check
// address refuses connections and the second answers, and follows one reachability test to its
// end. The trace is opened before the runtime exists and closed after it has gone, then read back
// from disk to compare the order of the network events. This stub fixes what the machine's network
// state reads, so the result does not depend on where the test runs. The process-wide state that
// the run changes is saved first and put back by ResetAfterStartup.
struct LocalNetwork : InternetReachability {
    NetworkReachability Read() override { return NetworkReachability::ReachableViaLocalAreaNetwork; }
};

TEST(StartupNetTraceTest, ForegroundMessageChecksTheNetworkAgainstLoopbackServers) {
    LoopbackHttpServer::Refusing refusing;
    LoopbackHttpServer answering(LoopbackHttpServer::Mode::Answer);
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("hexpop-startup-net-" + std::to_string(::getpid()));
    fs::create_directories(dir / "mods/config");
    {
        // Starting from the shipped file keeps all other settings as the program really has them.
        // Only the two addresses and the two switches differ.
        std::ifstream shipped(fs::path(HEXPOP_SOURCE_DIR) / "assets/config/zel_config.json");
        nlohmann::json cfg = nlohmann::json::parse(shipped);
        cfg["NetConfigs"]["CheckUrl1"] = refusing.Url();
        cfg["NetConfigs"]["CheckUrl2"] = answering.Url();
        // The loop changes entries that are already there. If the shipped file had no entry of
        // that name, nothing would be switched on.
        for (auto& g : cfg["CustomDic"])
            if (g["name"] == "OpenCheckNet" || g["name"] == "ShowNetLog") g["value"] = true;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the runtime looks for it.
        std::ofstream(dir / "mods/config/zel_config.json") << cfg.dump(2);
    }
    const fs::path tracePath = fs::path(HEXPOP_BINARY_DIR) / "startup_net_trace.jsonl";
    ASSERT_TRUE(engine::Trace::Open(tracePath));
    // Echo and level roots are read before the start-up changes them, because ResetAfterStartup
    // needs the earlier values.
    const bool echo = engine::Log::Echo();
    engine::Log::SetEcho(false);
    InternetReachability::Replace(std::make_unique<LocalNetwork>());
    const auto levelRoots = LevelResources::Roots();
    {
        // The inner scope ends the runtime before the trace is closed and the statics are reset.
        engine::Runtime rt;
        AppOptions options;
        options.assetsOverride = dir / "mods";
        options.dataDir = dir / "data";
        AppBootstrap::Install(options);
        for (int i = 0; i < 5; ++i) rt.Frame(1.0 / 60);
        ASSERT_TRUE(GameEntry::HaveInitCustomComponents);
        ASSERT_NE(GameEntryBase::WebRequest, nullptr);
        // The state is still No after five frames. It is the foreground message that refreshes it.
        EXPECT_EQ(GameEntry::Platform->EnumNetWorkState, EnumNetWorkState::No);

        ASSERT_TRUE(PlatformMessages::SendMessage("GameFramework", "EnterForeground", ""));
        // No frame has run since the message, so the refresh happens inside SendMessage itself. A
        // local area network reads as Wifi.
        EXPECT_EQ(GameEntry::Platform->EnumNetWorkState, EnumNetWorkState::Wifi);
        bool done = false;
        for (int i = 0; i < 600 && !done; ++i) {
            // Gives the sockets up to 2 ms a frame. Without the wait, 600 frames could pass before
            // a loopback answer arrives.
            GameEntryBase::WebRequest->WaitForActivity(2);
            rt.Frame(1.0 / 60);
            // A test that never began would end the loop too, so the request count and the trace
            // below are what prove that it ran.
            done = !CheckNetService::Instance()->mDoChecking;
        }
        EXPECT_TRUE(done);
        // The trace below holds four requests, and just one of them reaches the answering server.
        EXPECT_EQ(answering.requests(), 1);
        EXPECT_EQ(GameEntry::Platform->EnumNetWorkState, EnumNetWorkState::Wifi);
        // The services are reset while the runtime still exists, ahead of the general reset that
        // follows its end.
        CheckNetService::ResetForTests();
        CommandService::ResetForTests();
        NetService::ResetForTests();
    }
    engine::Trace::Close();
    ResetAfterStartup(levelRoots, echo);

    // The network part of the trace, in order, from the foreground message on
    // (the loading screen's start of the SDKs comes before it).
    std::ifstream in(tracePath);
    // Lines count from the foreground message on, that line included. Platform messages keep their
    // method name, net_ and web_ lines only their kind, and everything else is left out.
    std::vector<std::string> kinds;
    std::string line;
    bool foreground = false;
    while (std::getline(in, line)) {
        nlohmann::json t = nlohmann::json::parse(line);
        const std::string kind = t["kind"];
        foreground = foreground || (kind == "platform_message" && t["method"] == "EnterForeground");
        if (!foreground) continue;
        if (kind == "platform_message") kinds.push_back(kind + ":" + t["method"].get<std::string>());
        else if (kind.rfind("net_", 0) == 0 || kind.rfind("web_", 0) == 0) kinds.push_back(kind);
    }
    // The state is refreshed first. Then come four rounds of net_check, web_request and
    // web_response, each answered before the next begins, and a single result.
    EXPECT_EQ(kinds, (std::vector<std::string>{"platform_message:EnterForeground", "net_state", "net_check",
                                               "web_request", "web_response", "net_check", "web_request",
                                               "web_response", "net_check", "web_request", "web_response", "net_check",
                                               "web_request", "web_response", "net_check_result"}));
    // With an error code the removal does not throw, so a leftover directory cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
