// The request pipeline: keys and the duplicate window, answers, processing,
// the timeout pass and a missing game-server address.
#include "src/framework/net/command_delegate.hpp"
#include "src/framework/net/command_service.hpp"
#include "src/framework/net/net_data.hpp"
#include "src/framework/net/net_service.hpp"
#include "tests/framework/net/net_fixture.hpp"

namespace {

// Drives the request pipeline from both ends without a transport. Most tests put NetData requests
// on CommandService's pending list through AddExecuteCommand, then let frames run the timeout
// pass, or push answer texts into mCommands and call ExecuteCommand themselves. The last test goes
// in through CheckNetService instead and shows what a configuration without a game-server address
// does. CommandService and CommandDelegate::Delegate are shared by the process, so a test must not
// leave a delegate behind that refers to its own locals.
class PipelineTest : public NetFixture {
protected:
    // The delegate set in the processing test captures a local vector by reference. Clearing the
    // static here keeps a later test from calling into a stack frame that is gone.
    ~PipelineTest() override { CommandDelegate::Delegate = nullptr; }
    // A request that nothing sends (no channel of its kind): only the timeout pass ends it.
    std::shared_ptr<NetData> Unsent(const std::string& command, std::vector<CallBackStatus>* seen) {
        // The callback keeps the raw `seen` pointer, so that vector must outlive the request. It
        // also expects ErrorCode -404, which suits only requests that end in failure. Callers that
        // pass nullptr must replace CallBackFc before anything can run it.
        auto d = std::make_shared<NetData>();
        d->Command = command;
        d->RequestConnectType = ERequestConnectType::RCT_SocketIO;
        d->CallBackFc = [seen](CallBackStatus s, NetData& r) {
            seen->push_back(s);
            EXPECT_EQ(r.ErrorCode, -404);
        };
        return d;
    }
};

TEST(CommandKeyTest, CommandAndIndexExceptForIndexZeroAndTime) {
    struct Case {
        const char* command;
        int32_t index;
        const char* key;
    };
    // The key is the command, an underscore and the index, so index 7 gives
    // "CheckConnectService_7". Index 0 gives the bare command, and "time" stays bare even with
    // index 12.
    for (const Case& c :
         {Case{"CheckConnectService", 7, "CheckConnectService_7"}, Case{"login", 0, "login"}, Case{"time", 12, "time"}})
        EXPECT_EQ(CommandService::CommandKey(c.command, c.index), c.key) << c.command;
}

TEST_F(PipelineTest, AnswerTextsAndNewRequests) {
    // The index travels as text in mTimestamp, so 3 becomes "3". The texts are compared whole,
    // which also fixes the order of the keys.
    EXPECT_EQ(NetService::SuccessAnswer("CheckConnectService", 3),
              R"({"responseMsg":{"mCommand":"CheckConnectService","mTimestamp":"3","mData":{"mValue":""}}})");
    EXPECT_EQ(NetService::FailureAnswer("CheckConnectService", 4),
              R"({"responseMsg":{"mCommand":"CheckConnectService","mTimestamp":"4","mData":{"mError":-404}}})");
    NetData a, b;
    // Each new NetData takes the next Index, which is what keeps the keys of two requests for one
    // command apart.
    EXPECT_EQ(b.Index, a.Index + 1);
    EXPECT_EQ(a.RequestStatus, ERequestStatus::RS_MYDATA);
    EXPECT_EQ(a.RequestConnectType, ERequestConnectType::RCT_Http);
    // Comes from ChannelName in the fixture's NetConfigText.
    EXPECT_EQ(a.ChannelId, "test-channel");
    // Exact equality needs the clock to read the same here as when `a` was built. No frame runs in
    // between.
    EXPECT_EQ(a.Time, ZelTimeUtils::CurrentTimeMillis());
}

TEST_F(PipelineTest, RefusedRequestsAndTheDuplicateWindow) {
    CommandService* cs = CommandService::Instance();
    std::vector<CallBackStatus> seen;
    // Two kinds are turned away whatever their key: a request marked Queue and one whose status is
    // already RS_END. Neither gets a callback, as the empty `seen` at the end shows.
    auto queued = Unsent("q", &seen);
    queued->Queue = true;
    EXPECT_FALSE(cs->AddExecuteCommand(queued));
    auto done = Unsent("d", &seen);
    done->RequestStatus = ERequestStatus::RS_END;
    EXPECT_FALSE(cs->AddExecuteCommand(done));

    // "time" is used because its key has no index. With another command each request would carry
    // its own Index in the key, and the two would not collide.
    auto first = Unsent("time", &seen);
    first->Asyn = true;
    ASSERT_TRUE(cs->AddExecuteCommand(first));
    auto again = Unsent("time", &seen);  // same key "time", 5000 ms later: still a duplicate
    again->Time = first->Time + 5000;
    again->Asyn = false;
    EXPECT_FALSE(cs->AddExecuteCommand(again));
    EXPECT_FALSE(first->Asyn);  // a synchronous duplicate clears the pending one's flag
    EXPECT_EQ(cs->Pending("time"), first.get());
    auto later = Unsent("time", &seen);  // 5001 ms later: the pending one gives way
    later->Time = first->Time + 5001;
    EXPECT_TRUE(cs->AddExecuteCommand(later));
    EXPECT_EQ(cs->Pending("time"), later.get());
    // The later request took the place of the first under the same key, so the list did not grow.
    EXPECT_EQ(cs->mCommandList.size(), 1u);
    EXPECT_TRUE(seen.empty());  // a request that gives way gets no callback
}

TEST_F(PipelineTest, TheTimeoutPassExpiresOneRequestAPass) {
    CommandService* cs = CommandService::Instance();
    std::vector<CallBackStatus> a, b, c;
    // All three are added before any frame runs, so `a` and `b` come due together and only the
    // one-per-pass rule can separate them.
    ASSERT_TRUE(cs->AddExecuteCommand(Unsent("a", &a)));
    ASSERT_TRUE(cs->AddExecuteCommand(Unsent("b", &b)));
    auto never = Unsent("c", &c);
    ASSERT_TRUE(cs->AddExecuteCommand(never));
    never->RequestStatus = ERequestStatus::RS_NONE;  // never expires
    int64_t aAt = 0, bAt = 0;
    // At 1/60 s a frame the limit of 400 is about 6.7 s of game time. The loop ends early once `b`
    // has its callback.
    for (int i = 0; i < 400 && b.empty(); ++i) {
        Frame();
        // Zero means not yet noted, so aAt keeps the first frame in which the callback was seen.
        if (!a.empty() && !aAt) aAt = frame();
        if (!b.empty()) bAt = frame();
    }
    EXPECT_EQ(a, std::vector<CallBackStatus>{CallBackStatus::CALL_FALIED});
    EXPECT_EQ(b, std::vector<CallBackStatus>{CallBackStatus::CALL_FALIED});
    EXPECT_EQ(bAt, aAt + 1);  // both were due together; one pass each
    // Another 10 s of game time, far past the point where the other two expired, and the RS_NONE
    // request is still pending under its indexed key.
    PacedFrames(600);
    EXPECT_TRUE(c.empty());
    EXPECT_NE(cs->Pending("c_" + std::to_string(never->Index)), nullptr);
}

TEST_F(PipelineTest, ProcessingHandsMDataToTheDelegateAndTheStatusToTheCallback) {
    CommandService* cs = CommandService::Instance();
    std::vector<std::string> delegated;
    CommandDelegate::Delegate = [&](NetData& r, const nlohmann::json& data) {
        delegated.push_back(r.Command + ":" + data.dump());
    };
    std::vector<std::pair<CallBackStatus, int>> ok, failed;
    // No vector is needed because both callbacks are replaced before the requests are added.
    auto good = Unsent("good", nullptr), bad = Unsent("bad", nullptr);
    good->CallBackFc = [&](CallBackStatus s, NetData& r) { ok.emplace_back(s, r.ErrorCode); };
    bad->CallBackFc = [&](CallBackStatus s, NetData& r) { failed.emplace_back(s, r.ErrorCode); };
    ASSERT_TRUE(cs->AddExecuteCommand(good));
    ASSERT_TRUE(cs->AddExecuteCommand(bad));
    // Each answer is built with the Index of its request, since command and index together lead
    // back to the pending entry.
    cs->mCommands.push_back(NetService::SuccessAnswer("good", good->Index));
    cs->mCommands.push_back(NetService::FailureAnswer("bad", bad->Index));
    cs->mCommands.push_back(NetService::SuccessAnswer("gone", 99));  // nothing pending: dropped
    cs->ExecuteCommand();
    // Success leaves ErrorCode at 0, while the mError of the failure answer reaches the callback
    // as -404.
    EXPECT_EQ(ok, (std::vector<std::pair<CallBackStatus, int>>{{CallBackStatus::CALL_SUCCESS, 0}}));
    EXPECT_EQ(failed, (std::vector<std::pair<CallBackStatus, int>>{{CallBackStatus::CALL_FALIED, -404}}));
    // The delegate gets the mData part for a failed answer as well as for a good one, in the order
    // the answers were queued.
    EXPECT_EQ(delegated, (std::vector<std::string>{R"(good:{"mValue":""})", R"(bad:{"mError":-404})"}));
    EXPECT_TRUE(cs->mCommands.empty());
    EXPECT_TRUE(cs->mCommandList.empty());
    EXPECT_EQ(CountMessages("CommandDelegate.Delegate is null"), 0);
}

TEST_F(PipelineTest, AMissingGameServerAddressFailsEveryRequestAtOnce) {
    LoopbackHttpServer answering(LoopbackHttpServer::Mode::Answer);
    // Both check addresses would answer, so a failure can only come from the missing OnlineUrl.
    // Configure also clears `errors`, which makes errors[0] below the first error after the
    // restart.
    Configure(answering.Url(), answering.Url(), true, /*withOnlineUrl=*/false);
    std::vector<bool> results;
    CheckNetService::Instance()->StartDoCheckNet([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{false});
    // The request fails before anything is sent, so the working server is not asked even once.
    EXPECT_EQ(answering.requests(), 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], ZelDebug::FormatLine("NetService: the network settings have no key 'OnlineUrl'", {}));
}

}  // namespace
