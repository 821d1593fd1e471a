/*
 * Checks a bridge between game code and a platform implementation from both ends. Requests made on
 * the bridge are read back from a list of recorded platform calls, and answers are played in as
 * named messages sent to the object "GameFramework". The cases follow the advert lock and its
 * callbacks, event parameters, once-only events kept in preferences, and payloads that do not
 * parse. Others check the form of placement keys and how data models are read, written and pooled.
 * Many steps build on the state left by the step before, so the order inside a test matters.
 */
#include <fstream>
#include <sstream>

#include "engine/storage/store_file.hpp"
#include "src/core/eventcenter.hpp"
#include "src/framework/ad_param.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/net/internet_reachability.hpp"
#include "src/framework/platform_messages.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "src/framework/zel_login_data.hpp"
#include "tests/framework/platform_fixture.hpp"

namespace {

class BridgeTest : public PlatformFixture {
protected:
    // What one advert callback was told, in order of arrival. A count of 0 means the callback
    // never ran.
    struct Seen {
        int calls = 0;
        std::vector<CallBackStatus> statuses;
        std::vector<std::string> places;
    };
    // AdResult wraps a handler that takes ZelAdData into the bridge's own callback type. The
    // lambda holds `s` by reference, so the Seen must still exist whenever an answer can arrive.
    PlatformComponentBase::CallBack Record(Seen& s) {
        return PlatformComponentBase::AdResult([&s](const ZelAdData& d) {
            ++s.calls;
            s.statuses.push_back(d.mStatus);
            s.places.push_back(d.mPlaceId);
        });
    }
    AdParamStruct Request(AdsType type, const char* place) {
        AdParamStruct s;
        s.mType = type;
        s.mCpPlaceId = place;
        return s;
    }
    // Plays the platform's side by serializing an advert result and sending it as a message. A
    // failed ASSERT here returns from this helper only; the calling test runs on.
    void Answer(AdsType type, CallBackStatus status, const char* place) {
        ASSERT_TRUE(PlatformMessages::SendMessage("GameFramework", "OnVideoAdReward",
                                                  ZelAdData(type, status, place).Serialization()));
    }
};

// Walks the lock through its ways out: refused at 29.5 s, forced open at 30 s, then released by a
// result. The clock is `nowMillis`, which moves only when the test sets it.
TEST_F(BridgeTest, AdvertLockRefusesASecondVideoUntilTheResultOrThirtySeconds) {
    PlatformMessages::SendMessage("GameFramework", "IsOpenDebug", "1");  // gated lines on
    Seen first, second, third, fourth;
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_001"), Record(first));
    const int64_t lockedAt = nowMillis;
    ASSERT_EQ(CallsOf("ShowConfigAd").size(), 1u);
    // The whole text is compared, so field order and the zeros for unset fields are part of what
    // is checked. The rewarded video kind is written as its number, 4.
    EXPECT_EQ(CallsOf("ShowConfigAd")[0].a,
              R"({"mCpPlaceId":"rv_001","mType":4,"mPosX":0,"mPosY":0,"mValue":0,"mHeight":0,"mWidth":0,)"
              R"("mGameCount":0,"mRoundCount":0,"mStage":0})");
    EXPECT_TRUE(AnyLineContains("播放AT_RewardVideo广告"));

    // Half a second short of the limit. The refusal reaches the second callback at once, with its
    // own placement, and the log line shows 29500 ms as 29.5.
    nowMillis += 29'500;
    bridge()->ShowConfigAd(Request(AdsType::AT_Interstitial, "in_001"), Record(second));
    EXPECT_EQ(second.statuses, std::vector<CallBackStatus>{CallBackStatus::CALL_FALIED});
    EXPECT_EQ(second.places, std::vector<std::string>{"in_001"});
    EXPECT_EQ(CallsOf("ShowConfigAd").size(), 1u);  // nothing sent
    EXPECT_TRUE(AnyLineContains("广告已加锁！已加锁时间:29.5"));
    EXPECT_EQ(bridge()->mShowAdTime, lockedAt);  // a refusal keeps the lock's time

    // Counted from `lockedAt`, so the age is exactly 30000 ms. The limit is inclusive: at this
    // value the request goes through instead of being refused.
    nowMillis = lockedAt + 30'000;
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_002"), Record(third));
    EXPECT_TRUE(AnyLineContains("广告已加锁！超过30秒了，强制解锁! 已加锁时间:30"));
    EXPECT_EQ(CallsOf("ShowConfigAd").size(), 2u);
    // The request that forces the lock open takes it again with a new time. Neither it nor the
    // request it displaced is answered by that.
    EXPECT_EQ(bridge()->mShowAdTime, nowMillis);
    EXPECT_EQ(third.calls, 0);

    // An answer is matched to its callback by placement, here the third request's, and a final
    // status also frees the lock.
    Answer(AdsType::AT_RewardVideo, CallBackStatus::CALL_SUCCESS, "rv_002");
    EXPECT_EQ(third.statuses, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(bridge()->mIsShowingAd);
    // The clock has not moved since the third request, so this one can be sent only because the
    // result released the lock.
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_001"), Record(fourth));
    EXPECT_EQ(CallsOf("ShowConfigAd").size(), 3u);
    EXPECT_EQ(first.calls, 0);  // replaced by the fourth request of its placement
}

// Shown and clicked are steps on the way, not results. If either released the lock or used up the
// callback, a second video could start over the first and the final result would reach nobody.
TEST_F(BridgeTest, ProgressNotesKeepTheLockAndTheCallback) {
    Seen seen;
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_003"), Record(seen));
    Answer(AdsType::AT_RewardVideo, CallBackStatus::CALL_AD_SHOW, "rv_003");
    Answer(AdsType::AT_RewardVideo, CallBackStatus::CALL_AD_CLICK, "rv_003");
    EXPECT_TRUE(bridge()->mIsShowingAd);
    EXPECT_EQ(seen.calls, 0);
    Answer(AdsType::AT_RewardVideo, CallBackStatus::CALL_SUCCESS, "rv_003");
    Answer(AdsType::AT_RewardVideo, CallBackStatus::CALL_SUCCESS, "rv_003");  // no callback left: nothing happens
    EXPECT_EQ(seen.statuses, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(bridge()->mIsShowingAd);
    // Advert callbacks are stored under "AD_" plus the placement, so rv_003 is found as AD_rv_003.
    // The entry is gone once the result has been delivered.
    EXPECT_EQ(bridge()->mCallBacks.count("AD_rv_003"), 0u);
}

// Callbacks are keyed by placement, so two requests for na_001 share one slot. The single answer
// reaches the later request, and the earlier one is never told.
TEST_F(BridgeTest, ASecondRequestForAPlacementReplacesTheFirstCallback) {
    Seen a, b;
    bridge()->ShowConfigAd(Request(AdsType::AT_Native, "na_001"), Record(a));
    bridge()->ShowConfigAd(Request(AdsType::AT_Native, "na_001"), Record(b));
    EXPECT_EQ(CallsOf("ShowConfigAd").size(), 2u);  // a kind without the lock is sent each time
    Answer(AdsType::AT_Native, CallBackStatus::CALL_SUCCESS, "na_001");
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
}

// A banner neither waits for a video's lock nor releases it.
TEST_F(BridgeTest, BannerDuringALockedVideoIsSent) {
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_001"), nullptr);  // locks without a callback
    EXPECT_TRUE(bridge()->mIsShowingAd);
    bridge()->InitBanner();
    ASSERT_EQ(CallsOf("ShowConfigAd").size(), 2u);
    // Index 1 is the banner, sent after the video. Its key bn_001 comes from the configuration
    // text the fixture loads, and 2 is the number of the bottom banner kind.
    EXPECT_NE(CallsOf("ShowConfigAd")[1].a.find(R"("mCpPlaceId":"bn_001","mType":2)"), std::string::npos);
    EXPECT_TRUE(bridge()->mIsShowingAd);
}

// With the skip switch on, a request is answered with success inside the call itself, so the lock
// is not taken and the second video is granted too.
TEST_F(BridgeTest, SkipAdSwitchGrantsAtOnceAndRequestsNoBanner) {
    ASSERT_TRUE(PlatformMessages::SendMessage("GameFramework", "GetTestConfig", R"({"IsGM":true,"IsSkipAd":true})"));
    EXPECT_TRUE(bridge()->IsSkipAd());
    EXPECT_TRUE(bridge()->IsGM());
    Seen seen;
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_001"), Record(seen));
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_002"), Record(seen));  // never locked
    bridge()->InitBanner();
    EXPECT_EQ(seen.statuses, (std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS, CallBackStatus::CALL_SUCCESS}));
    // An answer granted this way carries no placement, so a handler cannot rely on mPlaceId to
    // know which advert it belongs to.
    EXPECT_EQ(seen.places, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(bridge()->mIsShowingAd);
}

// Parameters set with SetParam gather on the bridge and leave with the next event. With none set,
// the platform gets an empty text, not "{}".
TEST_F(BridgeTest, EventsCarryTheirParametersInOrderAndNoneAsEmptyText) {
    bridge()->OnEvent("login");
    bridge()->SetParam("level", "16");
    bridge()->SetParam("residual", "0.5");
    // The new value keeps the key's first position: level 16, residual 0.5, level 17 gives
    // {"level":"17","residual":"0.5"}.
    bridge()->SetParam("level", "17");  // replaces in place
    bridge()->OnEvent("game_lose");
    bridge()->OnEvent("loading_start");  // the parameters went with the previous event
    auto map = bridge()->ParamDic();
    (*map)["k"] = "v";
    // The caller keeps ownership of the map and lends a raw pointer. Passing true as the last
    // argument adds "ShuShu":"true" after the map's own entries.
    bridge()->SendEvent("shu", map.get(), true);
    // The temporary map lives until the end of this statement, which is long enough for the call
    // that reads it.
    bridge()->SendEvent("empty", bridge()->ParamDic().get(), false);
    EXPECT_EQ(CallsOf("onEventCount"), (std::vector<PlatformCall>{
                                           {"onEventCount", "login", ""},
                                           {"onEventCount", "game_lose", R"({"level":"17","residual":"0.5"})"},
                                           {"onEventCount", "loading_start", ""},
                                           {"onEventCount", "shu", R"({"k":"v","ShuShu":"true"})"},
                                           {"onEventCount", "empty", ""},
                                       }));
    int traced = 0;
    // The same event must also appear in the trace exactly once. A record without one of these
    // keys yields null there and simply compares unequal.
    for (auto& t : trace)
        if (t["kind"] == "platform" && t["op"] == "onEventCount" && t["eventName"] == "game_lose" &&
            t["paramJson"] == R"({"level":"17","residual":"0.5"})")
            ++traced;
    EXPECT_EQ(traced, 1);
}

// All 25 maps are held at the same time, so the pool cannot serve one of them twice. Handing them
// back fills it to 20 and the other five are not kept; taking one leaves 19.
TEST_F(BridgeTest, ParameterPoolKeepsAtMostTwentyClearedMaps) {
    std::vector<std::unique_ptr<EventParams>> taken;
    for (int i = 0; i < 25; ++i) {
        taken.push_back(bridge()->ParamDic());
        (*taken.back())["i"] = std::to_string(i);
    }
    // Ownership goes back to the bridge here, and the pointers left in `taken` are null
    // afterwards.
    for (auto& m : taken) bridge()->RecycleDic(std::move(m));
    EXPECT_EQ(bridge()->mParamList.size(), 20u);
    auto again = bridge()->ParamDic();
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(bridge()->mParamList.size(), 19u);
}

// Follows one event through sending, the stored file and a restart. The second send of step2 must
// be stopped by what was stored on disk.
TEST_F(BridgeTest, OnceOnlyEventIsRememberedInThePreferencesFileAcrossARestart) {
    bridge()->SetParam("status", "1");
    bridge()->OnEventOnce("step2");
    EXPECT_EQ(CallsOf("onEventCount"), (std::vector<PlatformCall>{{"onEventCount", "step2", R"({"status":"1"})"}}));

    // What the next process finds is the file, not this process's memory.
    std::ifstream in(engine::Preferences::FilePath());
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a bad file gives a discarded value, which the next check reports
    // together with the text that was found.
    auto stored = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(stored.is_discarded()) << text.str();
    EXPECT_NE(text.str().find("step2"), std::string::npos) << text.str();

    // The reload comes before the restart so that the new bridge works from the file. Start also
    // empties `calls`, so the counts below begin at zero.
    engine::Preferences::Reload();
    Start(TestConfigText(false, false));
    // Although step2 is not sent again, it still uses up this parameter: the event "after" goes
    // out with an empty text and not with status 0.
    bridge()->SetParam("status", "0");
    bridge()->OnEventOnce("step2");
    bridge()->OnEvent("after");
    EXPECT_EQ(CallsOf("onEventCount"), (std::vector<PlatformCall>{{"onEventCount", "after", ""}}));
    bridge()->OnEventOnce("step3");
    EXPECT_EQ(CallsOf("onEventCount").size(), 2u);
}

// A preferences file that cannot be read is said once, when it is read; each
// once-only event after it does not promise a write that will never come.
TEST_F(BridgeTest, OnceOnlyEventsOverAnUnreadablePreferencesFileAddNoLines) {
    // Creating a directory below the preferences path makes that path a directory itself, so it
    // cannot be read as a file.
    std::filesystem::create_directories(engine::Preferences::FilePath() / "inside");
    engine::Preferences::Reload();
    // Cleared after the reload, so the one line expected below has to come from the first event's
    // use of the preferences. The two later events add none.
    lines.clear();
    bridge()->OnEventOnce("step2");
    bridge()->OnEventOnce("step2");
    bridge()->OnEventOnce("step3");
    EXPECT_EQ(CallsOf("onEventCount").size(), 2u);  // still once each, from memory
    ASSERT_EQ(lines.size(), 1u) << lines.back();
    EXPECT_NE(lines[0].find("cannot be read"), std::string::npos) << lines[0];
    // The obstacle is still in place, so saving did not replace or empty the path.
    EXPECT_TRUE(std::filesystem::is_directory(engine::Preferences::FilePath() / "inside"));
    engine::StoreFile::ResetSaveFailures();
}

TEST_F(BridgeTest, TutorialStepsFromTheBusGoThroughOnceOnlyEvents) {
    // The bus holds a callable that somebody has to fill in. This stops the test before an unset
    // one is called.
    ASSERT_TRUE(Eventcenter::reportTutorialStep);
    Eventcenter::reportTutorialStep("step4");
    Eventcenter::reportTutorialStep("step4");
    EXPECT_EQ(CallsOf("onEventCount"), (std::vector<PlatformCall>{{"onEventCount", "step4", ""}}));
}

// A vibration asked for while the switch is off is dropped, not kept for later: after switching
// on, one call is recorded and not two.
TEST_F(BridgeTest, VibrationFollowsTheServiceSwitch) {
    bridge()->Vibrate(50);
    EXPECT_TRUE(CallsOf("vibrate").empty());
    GameService::Instance()->ZhenDongOn = true;
    bridge()->Vibrate(50);
    EXPECT_EQ(CallsOf("vibrate"), (std::vector<PlatformCall>{{"vibrate", "50", ""}}));
}

// Arguments reach the platform as text: the review's 5 becomes "5", and a notification is packed
// into one JSON text in which the delay of 60 is also a string.
TEST_F(BridgeTest, CustomMethodsAndTheirNames) {
    bridge()->GotoReview(5);
    bridge()->CMPPolicyRequest();
    bridge()->CustomProjectMethod("JumpAppSetting", "");
    bridge()->LocalNotification("t", "c", 60);
    EXPECT_EQ(calls, (std::vector<PlatformCall>{
                         {"customMethod", "GotoReview", "5"},
                         {"customMethod", "CMPPolicy", "request"},
                         {"customProjectMethod", "JumpAppSetting", ""},
                         {"customMethod", "LocalNotification", R"({"title":"t","content":"c","time_long":"60"})"},
                     }));
}

// The error line is split at its colon into a name and a reason, without the spaces around it. One
// line must give one report and one LogNormal call, or crashes would be counted twice.
TEST_F(BridgeTest, CrashReportOfAnErrorLineIsMadeOnce) {
    engine::Log::Error("NullReferenceException : Object not set");
    EXPECT_EQ(CallsOf("logException"),
              (std::vector<PlatformCall>{{"logException", "NullReferenceException", "Object not set"}}));
    ASSERT_EQ(CallsOf("customMethod").size(), 1u);
    EXPECT_EQ(CallsOf("customMethod")[0].a, "LogNormal");
}

// Goes through the messages by name on one bridge, with state carried from one to the next.
TEST_F(BridgeTest, MessagesByName) {
    struct LocalNetwork : InternetReachability {
        NetworkReachability Read() override { return NetworkReachability::ReachableViaLocalAreaNetwork; }
    };
    // Replacing the reader does not update the bridge, which still says No on the next line. The
    // value turns to Wifi only when EnterForeground makes it read again.
    InternetReachability::Replace(std::make_unique<LocalNetwork>());
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::No);
    // The result says whether an object and method of that name were found, not whether the text
    // was of use.
    auto send = [](const char* method, const std::string& text) {
        return PlatformMessages::SendMessage("GameFramework", method, text);
    };
    EXPECT_TRUE(send("IsOpenGM", "1"));
    EXPECT_TRUE(bridge()->IsOpenGm);
    EXPECT_TRUE(send("IsOpenGM", "0"));
    EXPECT_FALSE(bridge()->IsOpenGm);
    EXPECT_TRUE(send("IsOpenDebug", "1"));
    EXPECT_TRUE(bridge()->IsDebug);
    EXPECT_TRUE(ZelDebug::IsDeBug());
    EXPECT_TRUE(send("EnterForeground", ""));  // refreshes the network state
    EXPECT_EQ(bridge()->EnumNetWorkState, EnumNetWorkState::Wifi);
    EXPECT_FALSE(GameEntry::InitSDKFinished);
    EXPECT_TRUE(send("InitSDKFinish", ""));
    EXPECT_TRUE(GameEntry::InitSDKFinished);

    std::vector<std::string> custom;
    // A custom callback serves once and receives the whole payload, not just its fields. The
    // second message is still accepted, though it finds no callback.
    bridge()->AddCustomCallBack("cb_1", [&](const std::string& d) { custom.push_back(d); });
    const std::string payload = R"({"callBackName":"cb_1","v":2})";
    EXPECT_TRUE(send("PlatformCallBack", payload));
    EXPECT_TRUE(send("DoCustomCallBack", payload));  // removed before it ran: nothing more
    EXPECT_EQ(custom, std::vector<std::string>{payload});

    int logins = 0;
    std::string openid;
    // The handler gets the base type and has to cast. The payload holds only an openid, yet mState
    // arrives as 1, which gives the text "p1:1".
    bridge()->Login([&](ZelModelBase* m) {
        ++logins;
        if (auto* l = dynamic_cast<ZelLoginData*>(m)) openid = l->openid + ":" + std::to_string(int(l->mState));
    });
    EXPECT_TRUE(send("LoginData", R"({"openid":"p1"})"));
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(openid, "p1:1");
    EXPECT_TRUE(bridge()->IsGPLogin);

    // Configuration values travel as text, and GetConfigInt turns "5" into the number 5.
    EXPECT_TRUE(send("FireBaseRemoteConfigData", R"({"mValue":[{"mKey":"x","mValue":"5"}]})"));
    EXPECT_EQ(bridge()->GetConfigInt("x"), 5);

    auto* sound = GameEntryBase::Sound;
    // Two different volumes, neither of them zero, so the checks after resuming would notice a
    // volume that stayed muted or went to the wrong group.
    sound->SetVolume("Music", 0.6f);
    sound->SetVolume("Sound", 0.3f);
    EXPECT_TRUE(send("SimulateBackgroundAction", "1"));
    EXPECT_TRUE(GameEntryBase::Base->IsGamePaused());
    EXPECT_EQ(sound->GetVolume("Music"), 0.0f);
    EXPECT_EQ(sound->GetVolume("Sound"), 0.0f);
    EXPECT_TRUE(send("SimulateBackgroundAction", "0"));
    EXPECT_FALSE(GameEntryBase::Base->IsGamePaused());
    EXPECT_FLOAT_EQ(sound->GetVolume("Music"), 0.6f);
    EXPECT_FLOAT_EQ(sound->GetVolume("Sound"), 0.3f);

    // An unknown method and an unknown object both return false. A known method given bad text
    // returns true, as the next test shows.
    EXPECT_FALSE(send("NoSuchOperation", ""));
    EXPECT_FALSE(PlatformMessages::SendMessage("NoSuchObject", "IsOpenGM", "1"));
}

// An advert, a custom and a login callback are all waiting, so a payload acted on by mistake would
// show up as a call.
TEST_F(BridgeTest, MessagesThatDoNotParseAreDroppedAndChangeNothing) {
    Seen seen;
    bridge()->ShowConfigAd(Request(AdsType::AT_RewardVideo, "rv_001"), Record(seen));
    bridge()->AddCustomCallBack("cb", [&](const std::string&) { ++seen.calls; });
    bridge()->Login([&](ZelModelBase*) { ++seen.calls; });
    bridge()->m_IsSkipAd = false;
    struct Case {
        const char* method;
        const char* text;
    };
    // Starts like a valid success answer, then nests 100000 arrays. A parser that recursed once
    // per level could run out of stack here. The cases below point into this string, so it has to
    // outlive the loop.
    const std::string deep = "{\"mStatus\":1,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The payloads are cut short, of the wrong kind, or out of range. 4294967297 is 2^32 + 1, so
    // cutting it to 32 bits would give 1, the number of CALL_SUCCESS, and grant the reward. "[1]"
    // is valid JSON but not an object.
    for (const Case& c : {Case{"OnVideoAdReward", "{\"mStatus\":1,"}, Case{"OnVideoAdReward", R"({"mStatus":"one"})"},
                          Case{"OnVideoAdReward", R"({"mType":1e300,"mStatus":1,"mPlaceId":"rv_001"})"},
                          Case{"OnVideoAdReward", R"({"mType":4,"mStatus":4294967297,"mPlaceId":"rv_001"})"},
                          Case{"OnVideoAdReward", deep.c_str()}, Case{"PlatformCallBack", deep.c_str()},
                          Case{"LoginData", deep.c_str()}, Case{"OnVideoAdReward", "[1]"},
                          Case{"AdStatusListen", "nope"}, Case{"PlatformCallBack", "{\"callBackName\":\"cb\""},
                          Case{"LoginData", "{oops"}, Case{"GetTestConfig", R"({"IsSkipAd":"yes"})"},
                          Case{"FireBaseRemoteConfigData", "{\"mValue\":[{\"mKey\":1"}}) {
        // Only lines written after this point count, so one case cannot pass on the "dropped" line
        // of another.
        size_t before = lines.size();
        EXPECT_TRUE(PlatformMessages::SendMessage("GameFramework", c.method, c.text)) << c.method;
        bool logged = false;
        for (size_t i = before; i < lines.size(); ++i) logged |= lines[i].find("dropped") != std::string::npos;
        EXPECT_TRUE(logged) << c.method << " " << c.text;
    }
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(bridge()->mIsShowingAd);
    EXPECT_FALSE(bridge()->IsSkipAd());
    EXPECT_FALSE(bridge()->IsGPLogin);
    ASSERT_TRUE(bridge()->mConfigData.HasStore());  // made before the payload was parsed, and empty
    EXPECT_TRUE(bridge()->mConfigData.Data()->empty());
    // The custom callback is still waiting too but is not counted here, as it is kept outside this
    // map.
    EXPECT_EQ(bridge()->mCallBacks.size(), 2u);  // the advert's and the login's
}

// A remote configuration message creates the store and writes its gated line
// before the payload is parsed, so a bad payload leaves both behind.
TEST_F(BridgeTest, RemoteConfigMessageMakesTheStoreAndItsLineBeforeParsing) {
    ASSERT_TRUE(PlatformMessages::SendMessage("GameFramework", "IsOpenDebug", "1"));  // gated lines on
    // Gives the position of the first matching line, or -1 for none, so that two lines can be
    // compared by order.
    auto indexOf = [&](const std::string& part) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const std::string bad = R"({"mValue":[{"mKey":"x","mValue":5}]})";  // a value that is not text
    EXPECT_TRUE(PlatformMessages::SendMessage("GameFramework", "FireBaseRemoteConfigData", bad));
    ASSERT_TRUE(bridge()->mConfigData.HasStore());
    EXPECT_TRUE(bridge()->mConfigData.Data()->empty());
    const int logged = indexOf("[Zel] RemoteConfig-" + bad), dropped = indexOf("dropped");
    // Has to come before the comparison: with `logged` at -1, a "dropped" line at any position
    // would count as later.
    ASSERT_GE(logged, 0);
    EXPECT_GT(dropped, logged);
    EXPECT_TRUE(errors.empty()) << "a bad message is dropped, not reported as a crash";
    // A line logged as an error is turned into a crash report, so a dropped message has to be
    // logged at another level.
    EXPECT_TRUE(CallsOf("logException").empty());

    // The 1e300 that makes an advert message fail does no harm here, and the text "7" can be
    // stored where the number 5 was refused.
    const std::string good = R"({"mType":1e300,"mValue":[{"mKey":"x","mValue":"7"}]})";  // mType is not used
    EXPECT_TRUE(PlatformMessages::SendMessage("GameFramework", "FireBaseRemoteConfigData", good));
    EXPECT_GE(indexOf("[Zel] RemoteConfig-" + good), 0);
    EXPECT_EQ(bridge()->GetConfigInt("x"), 7);
}

TEST_F(BridgeTest, InitSdkRunsOncePerProcess) {
    bridge()->InitSdk(0);
    bridge()->InitSdk(0);
    EXPECT_EQ(CallsOf("InitSdk").size(), 1u);
}

// The form is two lower-case letters, an underscore and three digits. Only the form counts, so
// zz_000 passes, while rv_01 is a digit short and rv_0011 a digit long.
TEST(PlacementKeys, FormIsCheckedAndABadKeyIsReported) {
    for (const char* good : {"rv_001", "bn_999", "zz_000"}) EXPECT_TRUE(AdPlacements::IsValidKey(good)) << good;
    for (const char* bad : {"", "rv001", "RV_001", "rv_01", "rv_0011", "r1_001", "rv-001", "rv_0a1"})
        EXPECT_FALSE(AdPlacements::IsValidKey(bad)) << bad;
}

class PlacementTest : public PlatformFixture {};

// Reads the configuration from the project's assets, so a badly formed key in a shipped placement
// fails here.
TEST_F(PlacementTest, ShippedKeysAreWellFormedAndABadOneReadsEmpty) {
    auto* cfg = GameEntryBase::ZelConfig;
    ASSERT_TRUE(cfg->LoadFromResources());
    for (auto key :
         {AdPlacements::Banner(), AdPlacements::HeartRefill(), AdPlacements::ExtraBalls(), AdPlacements::ChargeOffer(),
          AdPlacements::FailureInterstitial(), AdPlacements::SuccessInterstitial(), AdPlacements::ExitInterstitial()})
        EXPECT_TRUE(AdPlacements::IsValidKey(key)) << key;
    EXPECT_TRUE(errors.empty());
    // The error list was empty just before, so the entry checked below comes from this bad key.
    // The message names both the setting and its value.
    cfg->LoadFromText(TestConfigText(false, false, "Banner-1"));
    EXPECT_EQ(AdPlacements::Banner(), "");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("'BannerPlacement' is 'Banner-1'"), std::string::npos) << errors.back();
}

// Fields are matched by name, and one missing from the text keeps its default. A field of the
// wrong kind makes the whole object fail, not just that field.
TEST(ZelModelBaseTest, ReadsByNameKeepsDefaultsAndRefusesWrongKinds) {
    auto d = ZelModelBase::Create<ZelAdData>(R"({"mType":4,"mStatus":1,"mPlaceId":"rv_001","ecpm":1.5,"m_Id":3})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mType, AdsType::AT_RewardVideo);
    EXPECT_EQ(d->mStatus, CallBackStatus::CALL_SUCCESS);
    // A number is accepted for a text field, so 1.5 becomes "1.5". The reverse is refused: "4" for
    // mType gives no object, and the error names the field.
    EXPECT_EQ(d->ecpm, "1.5");
    EXPECT_EQ(d->adUnitId, "");
    EXPECT_EQ(d->m_Id, 3);
    std::string error;
    EXPECT_FALSE(ZelModelBase::Create<ZelAdData>(R"({"mType":"4"})", &error));
    EXPECT_NE(error.find("mType"), std::string::npos);
    EXPECT_FALSE(ZelModelBase::Create<ZelAdData>("not json"));

    // Empty fields are written out as well, while m_Id, which can be read, is left out.
    EXPECT_EQ(ZelAdData(AdsType::AT_Banner_Bottom, CallBackStatus::CALL_CLOSE, "bn_001").Serialization(),
              R"({"mType":2,"mStatus":15,"adUnitId":"","adSourceName":"","adSourceId":"","ecpm":"",)"
              R"("mPlaceId":"bn_001","mErrorCode":"","mErrorMessage":""})");
    // Release hands the object back to a pool, and the next CreateParam returns that same address.
    // After a release the old pointer must not be used as if it still owned the object.
    AdParam* p = AdParam::CreateParam();
    p->mCpPlaceId = "in_002";
    p->mStage = 7;
    p->Release();
    AdParam* again = AdParam::CreateParam();
    EXPECT_EQ(again, p);  // pooled, and cleared
    EXPECT_EQ(again->mCpPlaceId, "");
    EXPECT_EQ(again->mStage, 0);
    // Unlike the text above, this form ends with m_Id and ErrorCode. The expected ending is 24
    // characters long, hence the 24.
    EXPECT_EQ(again->Serialization2().substr(again->Serialization2().size() - 24), R"(,"m_Id":0,"ErrorCode":0})");
    again->Release();
}

}  // namespace

namespace {
// Adds the call that takes kind, placement and position, which the base recorder does not note. An
// entry reads "4,rv_001,0,0".
class ShowAdRecorder : public RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    std::vector<std::string> shown;
    void ShowAd(AdsType type, const std::string& placeId, int px, int py) override {
        shown.push_back(fmt::format("{},{},{},{}", static_cast<int>(type), placeId, px, py));
    }
};
class ShowAdTest : public PlatformFixture {};

TEST_F(ShowAdTest, KindAndPlacementFormSharesTheLock) {
    auto rec = std::make_unique<ShowAdRecorder>(calls, false);
    // The raw pointer is taken before the move, because the bridge owns the recorder afterwards.
    // It stays valid while the bridge keeps this implementation.
    ShowAdRecorder* r = rec.get();
    bridge()->mPlatform = std::move(rec);
    int refused = 0;
    bridge()->ShowAd(AdsType::AT_RewardVideo, "rv_001", nullptr, 0, 0);
    // The first request locked without a callback, so this one is refused at once. The comparison
    // adds 1 for a refusal and 0 for any other status.
    bridge()->ShowAd(AdsType::AT_RewardVideo, "rv_002", PlatformComponentBase::AdResult([&](const ZelAdData& d) {
                         refused += d.mStatus == CallBackStatus::CALL_FALIED;
                     }));
    EXPECT_EQ(r->shown, std::vector<std::string>{"4,rv_001,0,0"});
    EXPECT_EQ(refused, 1);
}
}  // namespace
