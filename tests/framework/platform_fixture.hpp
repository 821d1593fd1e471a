/*
 * Gives each test a small running application and collects what comes out of it: platform calls,
 * log lines, errors and trace records. The constructor points process-wide services at a directory
 * of its own, hooks the log, trace and clock, and then calls Start. Start builds the object, loads
 * the configuration, runs one frame and only then puts the recorder in place. The destructor takes
 * the application down first and the hooks after it. Since these hooks are shared by the whole
 * process, two fixtures must not be alive together.
 */
#pragma once
// A framework object with the bridge, the configuration, the base, sound and
// web-request components and the entry, on a fresh data directory; the bridge's
// implementation records every call (and can also run the simulation). Time
// is driven with frames of 1/60 s and the advert lock's clock by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/preferences.hpp"
#include "src/framework/builtin/base_component.hpp"
#include "src/framework/builtin/sound_component.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/net/check_net_service.hpp"
#include "src/framework/net/command_service.hpp"
#include "src/framework/net/internet_reachability.hpp"
#include "src/framework/net/net_service.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_log_helper.hpp"

// One call to the platform, with its arguments as text; those a call does not have stay empty.
// Equality covers all three strings, so whole lists can be compared in a test.
struct PlatformCall {
    std::string op, a, b;
    bool operator==(const PlatformCall&) const = default;
};
// Lets the test library print calls readably when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const PlatformCall& c) {
    return os << c.op << "(" << c.a << ", " << c.b << ")";
}

// Notes calls in a vector owned by someone else, which therefore has to outlive it. With
// `simulate` on, starting the SDK, adverts and login also run the base behaviour; events,
// vibration and custom methods are only noted.
class RecordingPlatform : public PlatformInterface {
public:
    explicit RecordingPlatform(std::vector<PlatformCall>& calls, bool simulate) : calls_(calls), simulate_(simulate) {}
    void InitSdk(int type) override {
        calls_.push_back({"InitSdk", std::to_string(type), ""});
        if (simulate_) PlatformInterface::InitSdk(type);
    }
    void ShowConfigAd(const std::string& json) override {
        // Noted before the base runs, so the request stands in the list ahead of anything the
        // simulation does in reply.
        calls_.push_back({"ShowConfigAd", json, ""});
        if (simulate_) PlatformInterface::ShowConfigAd(json);
    }
    void CloseAd(AdsType type) override {
        calls_.push_back({"CloseAd", std::to_string(static_cast<int>(type)), ""});
        if (simulate_) PlatformInterface::CloseAd(type);
    }
    void OnEventCount(const std::string& name, const std::string& json) override {
        calls_.push_back({"onEventCount", name, json});
    }
    void OnUserProperty(const std::string& name, const std::string& json) override {
        calls_.push_back({"onUserProperty", name, json});
    }
    void Login(int type) override {
        calls_.push_back({"onLogin", std::to_string(type), ""});
        if (simulate_) PlatformInterface::Login(type);
    }
    void Vibrate(int t) override { calls_.push_back({"vibrate", std::to_string(t), ""}); }
    void CustomMethod(const std::string& name, const std::string& p) override {
        calls_.push_back({"customMethod", name, p});
    }
    void CustomProjectMethod(const std::string& name, const std::string& p) override {
        calls_.push_back({"customProjectMethod", name, p});
    }
    // The third argument is not kept, so tests cannot check it through the list.
    void RecordCustomException(const std::string& name, const std::string& reason, const std::string&) override {
        calls_.push_back({"logException", name, reason});
    }

private:
    std::vector<PlatformCall>& calls_;
    bool simulate_;
};

// The advert table the tests run with; views are switched per test.
inline std::string TestConfigText(bool videoView, bool bannerView, const char* bannerKey = "bn_001") {
    // The banner key is pasted between quotes without escaping, so it must not contain a quote or
    // a backslash. A badly formed key such as "Banner-1" is fine and reaches the configuration as
    // it stands.
    return std::string(
               R"({"ChannelName": "test-channel", "CustomDic": [{"name": "ShowAllLog", "type": "Bool", "value": false}],
        "AdConfigDic": [
          {"name": "CanShowVideoView", "type": "Bool", "value": )") +
           (videoView ? "true" : "false") + R"(},
          {"name": "CanShowBannerView", "type": "Bool", "value": )" +
           (bannerView ? "true" : "false") + R"(},
          {"name": "BannerPlacement", "type": "String", "value": ")" +
           bannerKey + R"("},
          {"name": "HeartRefillPlacement", "type": "String", "value": "rv_001"}]})";
}

class PlatformFixture : public ::testing::Test {
protected:
    explicit PlatformFixture(bool simulate = false) : simulate_(simulate) {
        // The counter separates fixtures within one process, and the process id separates test
        // programs running side by side. Leftovers under the same name are removed before use.
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("hexpop-platform-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir_);
        engine::AppPaths::SetDataDir(dir_);
        // Comes after the data directory is set, so that preferences are taken from the new place
        // and not from the previous test's.
        engine::Preferences::Reload();
        engine::Resources::SetRoots({std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets"});
        // The old setting is remembered because it belongs to the whole process and is put back at
        // the end.
        echo_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        // An error goes into both lists, other lines into `lines` only. The listener holds `this`,
        // so it has to be removed by its token before the fixture is gone.
        token_ = engine::Log::AddListener([this](std::string_view t, std::string_view, engine::LogType type) {
            lines.emplace_back(t);
            if (type == engine::LogType::Error) errors.emplace_back(t);
        });
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
        // Reads the member at each call, so a test moves the advert clock just by assigning
        // `nowMillis`. Running frames does not change it.
        PlatformComponentBase::clockMillis = [this] { return nowMillis; };
        // The placeholder views (--ad-views); a test of the default sets it before InitSdk.
        PlatformInterface::views = PlatformInterface::Views::Placeholders;
        Start(TestConfigText(false, false));
    }
    ~PlatformFixture() override {
        // Services and runtime go first, while log, trace and clock can still take what they emit
        // on the way down. The hooks that hold `this` follow, as a later call through one would
        // reach a destroyed fixture.
        CheckNetService::ResetForTests();
        CommandService::ResetForTests();
        NetService::ResetForTests();
        rt_.reset();
        ZelLogHelper::Uninstall();
        ZelLogHelper::crashReporter = nullptr;
        ZelDebug::gate = nullptr;
        PlatformComponentBase::clockMillis = nullptr;
        InternetReachability::Replace(nullptr);
        GameEntry::ResetStatics();
        engine::Trace::SetSink(nullptr);
        engine::Log::RemoveListener(token_);
        engine::Log::SetEcho(echo_);
        engine::Preferences::Reload();
        std::error_code ec;
        // The form with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(dir_, ec);
    }

    // A new frame loop and framework object (a restart of the application
    // when called again): the configuration is `configText`.
    void Start(const std::string& configText) {
        CheckNetService::ResetForTests();
        CommandService::ResetForTests();
        NetService::ResetForTests();
        // The old runtime is destroyed before the next is made, so the two never overlap. The
        // static state is reset in between, or the new application would start with the old one's
        // values.
        rt_.reset();
        GameEntry::ResetStatics();
        GameService::ResetForTests();
        rt_.emplace();
        {
            // The inner braces end this scope once the components are added, before the
            // configuration is loaded and the first frame runs.
            engine::ConstructionScope scope;
            go_ = engine::GameObject::Create("GameFramework");
            go_->AddComponent<BaseComponent>();
            go_->AddComponent<SoundComponent>();
            go_->AddComponent<ZelConfigComponent>();
            go_->AddComponent<WebRequestComponent>();
            go_->AddComponent<PlatformComponent>();
            go_->AddComponent<GameEntry>();
        }
        // Loaded before the first frame, so the entry already finds its settings when it starts.
        go_->GetComponent<ZelConfigComponent>()->LoadFromText(configText);
        rt_->Frame(1.0 / 60);  // the entry starts and publishes the components
        // Replaces whatever implementation the bridge had after its first frame. The object name
        // tells the implementation where its messages go.
        bridge()->mPlatform = std::make_unique<RecordingPlatform>(calls, simulate_);
        bridge()->mPlatform->mBridgeObjectName = "GameFramework";
        // Drops what was noted so far, so a restart counts from zero. `lines`, `errors` and
        // `trace` are kept across restarts.
        calls.clear();
    }

    // Looked up afresh each time because Start makes a new object. A pointer kept from before a
    // restart must not be used.
    PlatformComponent* bridge() { return go_->GetComponent<PlatformComponent>(); }
    engine::Runtime& runtime() { return *rt_; }
    PlatformInterface* impl() { return bridge()->mPlatform.get(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_->Frame(1.0 / 60);
    }
    // Returns copies, so a result used directly, as in CallsOf("x")[0].a, lasts only to the end of
    // that expression.
    std::vector<PlatformCall> CallsOf(const std::string& op) const {
        std::vector<PlatformCall> out;
        for (auto& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }
    bool AnyLineContains(std::string_view part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The messages the bridge received, as "Method:status" for advert answers.
    std::vector<std::string> Messages() const {
        // The type is added after the status: an answer with mStatus 1 and mType 4 gives
        // "OnVideoAdReward:1:4".
        std::vector<std::string> out;
        for (auto& t : trace) {
            if (t["kind"] != "platform_message") continue;
            std::string m = t["method"];
            // An argument need not be JSON. Empty text gives a discarded value and "1" a plain
            // number; neither is an object, so just the method name is listed.
            auto arg = nlohmann::json::parse(t["arg"].get<std::string>(), nullptr, false);
            if (arg.is_object() && arg.contains("mStatus"))
                m += ":" + std::to_string(arg["mStatus"].get<int>()) + ":" + std::to_string(arg["mType"].get<int>());
            out.push_back(m);
        }
        return out;
    }

    std::vector<PlatformCall> calls;
    std::vector<std::string> lines, errors;
    std::vector<nlohmann::json> trace;
    int64_t nowMillis = 1'700'000'000'000;

private:
    bool simulate_;
    std::optional<engine::Runtime> rt_;
    engine::GameObject* go_ = nullptr;
    std::filesystem::path dir_;
    bool echo_ = true;
    int token_ = 0;
};
