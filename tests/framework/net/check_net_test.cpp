// The reachability test and the network state against loopback servers.
#include "tests/framework/net/net_fixture.hpp"

namespace {

const std::string kStart = "开始检查网络状态";
const std::string kOk = "检查网络链接成功!";
const std::string kFail = "检查网络链接失败!";
const std::string kSwitch = "连续3次失败，切换网址检查";

class CheckNetTest : public NetFixture {
protected:
    struct Seen {
        std::vector<bool> results;
    };
    std::function<void(bool)> Record(Seen& s) {
        return [&s](bool ok) { s.results.push_back(ok); };
    }
};

TEST_F(CheckNetTest, ThreeAttemptsAtARefusingAddressThenTheNextAnswers) {
    LoopbackHttpServer::Refusing refusing;
    LoopbackHttpServer answering(LoopbackHttpServer::Mode::Answer);
    Configure(refusing.Url(), answering.Url());
    Seen seen;
    CheckNetService::Instance()->StartDoCheckNet(Record(seen));
    EXPECT_TRUE(CheckNetService::Instance()->mDoChecking);
    ASSERT_TRUE(FramesUntil([&] { return !seen.results.empty(); }));
    PacedFrames(30);

    EXPECT_EQ(seen.results, std::vector<bool>{true});
    EXPECT_EQ(RequestsTo(refusing.Url()), 3);
    EXPECT_EQ(RequestsTo(answering.Url()), 1);
    EXPECT_EQ(answering.requests(), 1);
    const std::string refused = "请求失败Couldn't connect to server";
    EXPECT_EQ(ZelMessages(), (std::vector<std::string>{kStart, refused, kFail, refused, kFail, refused, kFail, kSwitch,
                                                       "CommandDelegate.Delegate is null", kOk}));
    // The whole line as written.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Zel] " + kStart + " \n \n"), lines.end());
    CheckNetService* check = CheckNetService::Instance();
    EXPECT_FALSE(check->mDoChecking);
    EXPECT_EQ(check->mUrlIndex, 0);
    EXPECT_EQ(check->mCheckCount, 0);
}

TEST_F(CheckNetTest, ASecondStartWhileOneRunsIsDroppedAndAStoppedTestReportsToNobody) {
    LoopbackHttpServer held(LoopbackHttpServer::Mode::Hold);
    Configure(held.Url(), held.Url());
    Seen first, second;
    CheckNetService::Instance()->StartDoCheckNet(Record(first));
    CheckNetService::Instance()->StartDoCheckNet(Record(second));
    ASSERT_TRUE(FramesUntil([&] { return held.requests() == 1; }));
    EXPECT_EQ(CountMessages(kStart), 1);
    EXPECT_EQ(RequestsTo(held.Url()), 1);

    held.Release();
    ASSERT_TRUE(FramesUntil([&] { return !first.results.empty(); }));
    EXPECT_EQ(first.results, std::vector<bool>{true});
    EXPECT_TRUE(second.results.empty());

    // Stopped while an attempt is out: its success ends the test without a callback.
    Seen stopped;
    CheckNetService::Instance()->StartDoCheckNet(Record(stopped));
    CheckNetService::Instance()->StopCheckNet();
    ASSERT_TRUE(FramesUntil([&] { return TraceOf("net_check_result").size() == 2; }));
    EXPECT_EQ(TraceOf("net_check_result")[1]["callback"], false);
    EXPECT_TRUE(stopped.results.empty());
    EXPECT_EQ(CountMessages(kOk), 2);
}

TEST_F(CheckNetTest, EmptyBodiesFailOnlyByTheTimeoutPass) {
    LoopbackHttpServer empty(LoopbackHttpServer::Mode::EmptyBody);
    LoopbackHttpServer answering(LoopbackHttpServer::Mode::Answer);
    Configure(empty.Url(), answering.Url());
    Seen seen;
    const int64_t started = frame();
    CheckNetService::Instance()->StartDoCheckNet(Record(seen));
    std::vector<int64_t> failedAt;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (static_cast<int>(failedAt.size()) < CountMessages(kFail)) failedAt.push_back(frame());
            return !seen.results.empty();
        },
        2400));
    EXPECT_EQ(seen.results, std::vector<bool>{true});
    EXPECT_EQ(empty.requests(), 3);
    // Each empty answer came back at once, yet counted as a failure only once
    // the request was older than the 5 s timeout: about 300 frames apart.
    ASSERT_EQ(failedAt.size(), 3u);
    EXPECT_GE(failedAt[0] - started, 300);
    EXPECT_LE(failedAt[0] - started, 302);
    EXPECT_GE(failedAt[1] - failedAt[0], 300);
    EXPECT_LE(failedAt[1] - failedAt[0], 302);
    // An empty success is no answer: no "request failed" line either.
    EXPECT_EQ(CountMessages("请求失败" + std::string(WebRequestComponent::kTimeoutMessage)), 0);
}

TEST_F(CheckNetTest, SilentAndLateServersTimeOutOnceEach) {
    LoopbackHttpServer silent(LoopbackHttpServer::Mode::NeverAnswer);
    LoopbackHttpServer late(LoopbackHttpServer::Mode::Hold);
    Configure(silent.Url(), late.Url());
    Seen seen;
    CheckNetService::Instance()->StartDoCheckNet(Record(seen));
    // Three timeouts at the silent address, then the late one: its first
    // request is held past the timeout and answered only afterwards.
    ASSERT_TRUE(FramesUntil([&] { return late.requests() == 1; }, 1200));
    EXPECT_EQ(CountMessages(kFail), 3);
    EXPECT_EQ(CountMessages("请求失败" + std::string(WebRequestComponent::kTimeoutMessage)), 3);
    const size_t responses = TraceOf("web_response").size();
    PacedFrames(301);  // the held request times out
    EXPECT_EQ(CountMessages(kFail), 4);
    EXPECT_EQ(TraceOf("web_response").size(), responses + 1);
    late.Release();                                                  // answered too late: the transfer is gone
    ASSERT_TRUE(FramesUntil([&] { return late.requests() == 2; }));  // the next attempt is answered at once
    ASSERT_TRUE(FramesUntil([&] { return !seen.results.empty(); }));
    PacedFrames(30);
    EXPECT_EQ(seen.results, std::vector<bool>{true});
    EXPECT_EQ(TraceOf("web_response").size(), responses + 2);
    EXPECT_EQ(CountMessages(kFail), 4);
}

TEST_F(CheckNetTest, BothAddressesFailingGivesOneFalseAfterSixAttempts) {
    LoopbackHttpServer::Refusing refusing;
    LoopbackHttpServer busy(LoopbackHttpServer::Mode::ErrorStatus);
    Configure(refusing.Url(), busy.Url());
    Seen seen;
    CheckNetService::Instance()->StartDoCheckNet(Record(seen));
    ASSERT_TRUE(FramesUntil([&] { return !seen.results.empty(); }));
    PacedFrames(30);
    EXPECT_EQ(seen.results, std::vector<bool>{false});
    EXPECT_EQ(RequestsTo(refusing.Url()) + RequestsTo(busy.Url()), 6);
    EXPECT_EQ(busy.requests(), 3);
    EXPECT_EQ(CountMessages(kFail), 6);
    EXPECT_EQ(CountMessages(kSwitch), 2);  // once per address
    EXPECT_EQ(CountMessages("请求失败HTTP status 503"), 3);
    EXPECT_EQ(CheckNetService::Instance()->mUrlIndex, 0);
}

// ----- the bridge's network state

class NetWorkStateTest : public NetFixture {};

TEST_F(NetWorkStateTest, WithoutOpenCheckNetTheStateIsTheMachinesReachability) {
    Configure("http://127.0.0.1:9/", "http://127.0.0.1:9/", /*openCheckNet=*/false);
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::No);  // before any refresh
    struct Case {
        NetworkReachability reach;
        EnumNetWorkState state;
        bool open;
    };
    for (const Case& c : {Case{NetworkReachability::ReachableViaLocalAreaNetwork, EnumNetWorkState::Wifi, true},
                          Case{NetworkReachability::ReachableViaCarrierDataNetwork, EnumNetWorkState::Mobile, true},
                          Case{NetworkReachability::NotReachable, EnumNetWorkState::No, false}}) {
        reach = c.reach;
        EXPECT_EQ(bridge()->GetNetWorkState(), c.state);
        bridge()->UpdateNetWork();
        EXPECT_EQ(bridge()->EnumNetWorkState, c.state);
        EXPECT_EQ(bridge()->GetNetWorkIsOpen(), c.open);
    }
    PacedFrames(10);
    EXPECT_TRUE(TraceOf("web_request").empty());
    EXPECT_EQ(CountMessages(kStart), 0);
}

TEST_F(NetWorkStateTest, FailedTestsRetryEverySixtySecondsTenTimes) {
    LoopbackHttpServer::Refusing refusing1, refusing2;
    Configure(refusing1.Url(), refusing2.Url());
    bridge()->UpdateNetWork();
    // The refresh returns with the machine's state; the test answers later.
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::Wifi);
    // Frames at which a test started and ended, read from the new log and trace lines of each frame.
    std::vector<int64_t> testStarts{frame()}, failedAt;
    size_t linesSeen = lines.size(), traceSeen = trace.size();
    const std::string startLine = "[Zel] " + kStart + " \n \n";
    // 11 tests: the first and ten retries. Runs 11 minutes of game time.
    for (int i = 0; i < 11 * 3700 && failedAt.size() < 11; ++i) {
        Frame();
        for (; linesSeen < lines.size(); ++linesSeen)
            if (lines[linesSeen] == startLine) testStarts.push_back(frame());
        for (; traceSeen < trace.size(); ++traceSeen)
            if (trace[traceSeen]["kind"] == "net_check_result") failedAt.push_back(frame());
    }
    ASSERT_EQ(failedAt.size(), 11u);
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::AloneAPPNotNet);
    EXPECT_EQ(bridge()->mAloneNotNetCheckCount, 10);
    ASSERT_EQ(testStarts.size(), 11u);
    for (size_t k = 1; k < testStarts.size(); ++k) {
        // 60 s of game time after the failure that scheduled it (±1 frame of clock rounding).
        EXPECT_GE(testStarts[k] - failedAt[k - 1], 3599) << k;
        EXPECT_LE(testStarts[k] - failedAt[k - 1], 3601) << k;
    }
    // The eleventh failure schedules nothing.
    PacedFrames(3700);
    EXPECT_EQ(CountMessages(kStart), 11);
    EXPECT_EQ(RequestsTo(refusing1.Url()) + RequestsTo(refusing2.Url()), 66);
    EXPECT_EQ(bridge()->mAloneNotNetCheckCount, 10);
}

TEST_F(NetWorkStateTest, AloneAppNotNetEndsWhenALaterTestSucceedsAndNoNetworkStopsATest) {
    LoopbackHttpServer busy1(LoopbackHttpServer::Mode::ErrorStatus), busy2(LoopbackHttpServer::Mode::ErrorStatus);
    Configure(busy1.Url(), busy2.Url());
    reach = NetworkReachability::ReachableViaCarrierDataNetwork;
    bridge()->UpdateNetWork();
    ASSERT_TRUE(FramesUntil([&] { return bridge()->EnumNetWorkState == EnumNetWorkState::AloneAPPNotNet; }));
    EXPECT_FALSE(bridge()->GetNetWorkIsOpen());
    EXPECT_EQ(bridge()->mAloneNotNetCheckCount, 1);

    // Coming back to the foreground retests at once; this time it succeeds.
    busy1.SetMode(LoopbackHttpServer::Mode::Answer);
    ASSERT_TRUE(PlatformMessages::SendMessage("GameFramework", "EnterForeground", ""));
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::AloneAPPNotNet);
    ASSERT_TRUE(FramesUntil([&] { return bridge()->EnumNetWorkState == EnumNetWorkState::Mobile; }));

    // The machine loses its network while a test runs: the state is No and the test stops.
    busy1.SetMode(LoopbackHttpServer::Mode::Hold);
    const int before = busy1.requests();
    bridge()->UpdateNetWork();
    ASSERT_TRUE(FramesUntil([&] { return busy1.requests() == before + 1; }));
    reach = NetworkReachability::NotReachable;
    bridge()->UpdateNetWork();
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::No);
    EXPECT_FALSE(CheckNetService::Instance()->mDoChecking);
    busy1.Release();
    PacedFrames(60);
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::No);  // the late success reports to nobody
}

}  // namespace
