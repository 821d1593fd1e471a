#pragma once
// The platform fixture with network settings whose check addresses are
// loopback servers the test owns, network log lines switched on, and the
// machine's reachability replaced by `reach`. Frames are paced to the
// network: each waits up to 2 ms for socket activity of running requests (the
// game itself never waits), so a loopback answer arrives within a few frames
// while game time still runs at exactly 1/60 s a frame.
#include <functional>
#include <string>
#include <vector>

#include "src/framework/net/check_net_service.hpp"
#include "src/framework/net/internet_reachability.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/platform_messages.hpp"
#include "src/framework/zel_time_utils.hpp"
#include "tests/framework/platform_fixture.hpp"
#include "tests/support/loopback_http_server.hpp"

inline std::string NetConfigText(const std::string& checkUrl1, const std::string& checkUrl2, bool openCheckNet,
                                 bool withOnlineUrl = true) {
    nlohmann::json net = {{"TestUrl", "http://127.0.0.1:9/test"}, {"CheckUrl1", checkUrl1}, {"CheckUrl2", checkUrl2}};
    if (withOnlineUrl) net["OnlineUrl"] = "http://127.0.0.1:9/online";
    nlohmann::json cfg = {
        {"ChannelName", "test-channel"},
        {"NetConfigs", net},
        {"CustomDic",
         {{{"name", "ShowNetLog"}, {"type", "Bool"}, {"value", true}},
          {{"name", "OpenCheckNet"}, {"type", "Bool"}, {"value", openCheckNet}}}},
    };
    return cfg.dump();
}

class NetFixture : public PlatformFixture {
protected:
    struct StubReachability : InternetReachability {
        explicit StubReachability(NetworkReachability& v) : value(v) {}
        NetworkReachability Read() override { return value; }
        NetworkReachability& value;
    };

    NetFixture() { InternetReachability::Replace(std::make_unique<StubReachability>(reach)); }

    // Restarts with these check addresses (lines and trace start afresh).
    void Configure(const std::string& url1, const std::string& url2, bool openCheckNet = true,
                   bool withOnlineUrl = true) {
        Start(NetConfigText(url1, url2, openCheckNet, withOnlineUrl));
        lines.clear();
        errors.clear();
        trace.clear();
    }

    WebRequestComponent* web() { return GameEntryBase::WebRequest; }
    int64_t frame() { return runtime().frameCount(); }
    void Frame() {
        if (web()) web()->WaitForActivity(2);
        runtime().Frame(1.0 / 60);
    }
    // Frames until `done` holds; false (and a test failure) after `maxFrames`.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        if (done()) return true;
        ADD_FAILURE() << "condition not reached after " << maxFrames << " frames";
        return false;
    }
    void PacedFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // The messages of the framework's log lines ("[Zel] {0} \n \n"), in order.
    std::vector<std::string> ZelMessages() const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            const std::string head = "[Zel] ", tail = " \n \n";
            if (l.rfind(head, 0) == 0 && l.size() >= head.size() + tail.size() &&
                l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
                out.push_back(l.substr(head.size(), l.size() - head.size() - tail.size()));
        }
        return out;
    }
    int CountMessages(const std::string& message) const {
        int n = 0;
        for (const auto& m : ZelMessages()) n += m == message;
        return n;
    }
    // The trace lines of one kind.
    std::vector<nlohmann::json> TraceOf(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& t : trace)
            if (t["kind"] == kind) out.push_back(t);
        return out;
    }
    int RequestsTo(const std::string& url) const {
        int n = 0;
        for (const auto& t : TraceOf("web_request")) n += t["uri"] == url;
        return n;
    }

    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
};
