// JniComponent over the recording backend: every native call's class,
// method, signature and arguments, results, failures, the custom-method
// parameter texts, generated callback names, the crash report and the
// native message queue.
#include <pthread.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <thread>

#include "src/framework/jni/jni_component.hpp"
#include "src/framework/jni/native_message_queue.hpp"
#include "src/framework/jni/recording_jni_backend.hpp"
#include "src/framework/platform_messages.hpp"
#include "src/framework/zel_string.hpp"
#include "src/framework/zel_time_utils.hpp"
#include "tests/framework/platform_fixture.hpp"

namespace {

// The class that JniComponent uses when it is constructed without a service name. Calls are
// divided between it and the core class, and the expected texts below fix which class owns which
// method.
const char* kService = "com.zel.service.JniService";
const char* kCore = "com.zel.jni.JniService";

// Text is put in quotes without escaping, so JSON arguments show their inner quotes as they are.
// The comma test on out works for empty strings too, since an argument adds at least its two
// quotes. An argument that is neither an int32_t nor a string would make std::get throw.
std::string ArgsText(const std::vector<JniArg>& args) {
    std::string out;
    for (const JniArg& a : args) {
        if (!out.empty()) out += ",";
        if (auto* i = std::get_if<int32_t>(&a)) out += std::to_string(*i);
        else out += "\"" + std::get<std::string>(a) + "\"";
    }
    return out;
}

// Replaces the bridge's platform with a JniComponent over a recording backend. Tests can then
// enter at the bridge or at the component and read the resulting native calls from the same place.
class JniComponentTest : public PlatformFixture {
protected:
    JniComponentTest() {
        backend = std::make_shared<RecordingJniBackend>();
        bridge()->mPlatform = std::make_unique<JniComponent>(backend);
        // Messages from the native side are addressed by object name, and the tests below send
        // theirs to this one.
        bridge()->mPlatform->mBridgeObjectName = "GameFramework";
        // Discards whatever construction recorded, so a test sees only its own calls. The message
        // queue is static and may still hold another test's messages, so it is cleared as well.
        backend->TakeCalls();
        NativeMessageQueue::Clear();
    }
    // The cast holds because the constructor put a JniComponent there; a test that installs
    // another platform must not use this.
    JniComponent& jni() { return static_cast<JniComponent&>(*bridge()->mPlatform); }
    // "class.method signature (args)" of every call since the last look.
    std::vector<std::string> Calls() {
        // TakeCalls empties the record, so a second look without new calls gives an empty list.
        std::vector<std::string> out;
        for (auto& c : backend->TakeCalls())
            out.push_back(c.className + "." + c.method + " " + c.signature + " (" + ArgsText(c.args) + ")");
        return out;
    }
    // Shared with the component, so the test can set results and read calls while the component
    // uses it.
    std::shared_ptr<RecordingJniBackend> backend;
};

// A service name passed to the constructor replaces the default one, but the core class is still
// looked up after it. The Rate call then shows that service calls go to the custom class.
TEST_F(JniComponentTest, TheServiceClassIsFoundFirstThenTheCore) {
    auto b = std::make_shared<RecordingJniBackend>();
    JniComponent custom(b, "com.example.OtherService");
    EXPECT_EQ(b->FoundClasses(), (std::vector<std::string>{"com.example.OtherService", kCore}));
    // A class that was found has a handle above 0; 0 stands for one that was not, as the
    // missing-class case further down checks.
    EXPECT_GT(custom.mAndroidObject, 0);
    EXPECT_GT(custom.mBaseAndroidObject, 0);
    custom.Rate(3);
    EXPECT_EQ(b->TakeCalls()[0].className, "com.example.OtherService");
}

TEST_F(JniComponentTest, EveryOperationCallsItsNativeMethod) {
    struct Row {
        std::function<void(JniComponent&)> call;
        // The whole text is compared, so a wrong class, signature, argument order or type fails
        // the row. An operation without a native counterpart must make no call at all.
        std::string want;  // "class.method signature (args)"; empty: no native call
    };
    // S and C are the service and core prefixes including the dot. Rate(5), for example, is
    // expected as S + "rate (I)V (5)", one int32_t argument and no result.
    const std::string S = std::string(kService) + ".", C = std::string(kCore) + ".";
    // The config operations hand this JSON on unchanged, as a single string argument.
    const std::string json = R"({"mCpPlaceId":"rv_001","mType":4})";
    // Enum arguments arrive as plain integers: AT_RewardVideo as 4 and AT_Banner_Bottom as 2. The
    // project methods differ from the custom ones: their first argument becomes the native
    // method's name, whereas CustomMethod passes it as a parameter of customMethod.
    const std::vector<Row> rows = {
        {[](JniComponent& j) { j.InitSdk(0); }, S + "initSdk (I)V (0)"},
        {[](JniComponent& j) { j.HideLogo(); }, S + "hideLogo ()V ()"},
        {[](JniComponent& j) { j.Vibrate(50); }, S + "vibrate (I)V (50)"},
        {[](JniComponent& j) { j.CheckVersion(); }, ""},
        {[](JniComponent& j) { j.IsIphoneX(); }, C + "isIphoneX ()Z ()"},
        {[](JniComponent& j) { j.GetChannel(); }, C + "getChannel ()Ljava/lang/String; ()"},
        {[](JniComponent& j) { j.Login(1); }, S + "onLogin (I)V (1)"},
        {[](JniComponent& j) { j.IsVisitor(); }, S + "isVisitor ()Z ()"},
        {[](JniComponent& j) { j.CheckAd(AdsType::AT_RewardVideo, "rv_001"); },
         C + "checkAd (ILjava/lang/String;)Z (4,\"rv_001\")"},
        {[](JniComponent& j) { j.ShowAd(AdsType::AT_RewardVideo, "rv_001", 0, 0); },
         C + "showAd (ILjava/lang/String;II)V (4,\"rv_001\",0,0)"},
        {[](JniComponent& j) { j.CloseAd(AdsType::AT_Banner_Bottom); }, C + "closeAd (I)V (2)"},
        {[&](JniComponent& j) { j.CheckConfigAd(json); }, C + "CheckConfigAd (Ljava/lang/String;)Z (\"" + json + "\")"},
        {[&](JniComponent& j) { j.ShowConfigAd(json); }, C + "ShowConfigAd (Ljava/lang/String;)V (\"" + json + "\")"},
        {[&](JniComponent& j) { j.CloseConfigAd(json); }, C + "CloseConfigAd (Ljava/lang/String;)V (\"" + json + "\")"},
        {[](JniComponent& j) { j.ToShare("t", "c", "u"); },
         S + "toShare (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V (\"t\",\"c\",\"u\")"},
        {[](JniComponent& j) { j.OnEventCount("level_start", R"({"level":"1"})"); },
         C + "onEventCount (Ljava/lang/String;Ljava/lang/String;)V (\"level_start\",\"{\"level\":\"1\"}\")"},
        {[](JniComponent& j) { j.OnEventUserProperty("e", "p"); },
         C + "onEventUserProperty (Ljava/lang/String;Ljava/lang/String;)V (\"e\",\"p\")"},
        {[](JniComponent& j) { j.OnUserProperty("e", "p"); },
         C + "onUserProperty (Ljava/lang/String;Ljava/lang/String;)V (\"e\",\"p\")"},
        {[](JniComponent& j) { j.Rate(5); }, S + "rate (I)V (5)"},
        {[](JniComponent& j) { j.CopyToClipboard("abc"); },
         C + "customMethod (Ljava/lang/String;Ljava/lang/String;)V (\"CopyTextToClipboard\",\"abc\")"},
        {[](JniComponent& j) { j.OpenPrivateService("x"); }, ""},
        {[](JniComponent& j) { j.DownloadApp("https://example.invalid/app"); },
         S + "downloadApp (Ljava/lang/String;)V (\"https://example.invalid/app\")"},
        {[](JniComponent& j) { j.OnCheckHotfix(); }, S + "OnCheckHotfix ()V ()"},
        {[](JniComponent& j) { j.GetVersionCode(); }, S + "getVersionCode ()I ()"},
        {[](JniComponent& j) { j.ExitGame(); },
         C + "customMethod (Ljava/lang/String;Ljava/lang/String;)V (\"ExitGame\",\"\")"},
        {[](JniComponent& j) { j.OnLoginOut(); }, S + "OnLoginOut ()V ()"},
        {[](JniComponent& j) { j.GetIDFVAndUA(); }, ""},
        {[](JniComponent& j) { j.CustomMethod("GotoReview", "5"); },
         C + "customMethod (Ljava/lang/String;Ljava/lang/String;)V (\"GotoReview\",\"5\")"},
        {[](JniComponent& j) { j.CustomMethodByString("GetDeviceLevel", ""); },
         C + "customMethodByString (Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String; (\"GetDeviceLevel\",\"\")"},
        {[](JniComponent& j) { j.CustomProjectMethod("JumpAppSetting", ""); },
         S + "JumpAppSetting (Ljava/lang/String;)V (\"\")"},
        {[](JniComponent& j) { j.CustomProjectMethodByString("GetNotice", "x"); },
         S + "GetNotice (Ljava/lang/String;)Ljava/lang/String; (\"x\")"},
        {[](JniComponent& j) { j.GetAlbumPath(); }, S + "getAlbumPath ()Ljava/lang/String; ()"},
        {[](JniComponent& j) { j.BuylyCatchException("boom"); },
         S + "buylyCatchException (Ljava/lang/String;)V (\"boom\")"},
        {[](JniComponent& j) { j.ChangeOrientation(2); }, S + "ChangeOrientation (I)V (2)"},
        {[](JniComponent& j) { j.StatOpenAppTime("open", "wifi"); },
         S + "StatOpenAppTime (Ljava/lang/String;Ljava/lang/String;)V (\"open\",\"wifi\")"},
        {[](JniComponent& j) { j.ShuShuEvent("e", "{}"); }, ""},
        {[](JniComponent& j) { j.SendGameWinNum(3); }, ""},
    };
    // Calls() empties the record on each pass, so a row is judged by its own calls only. Comparing
    // with a list of one element also catches an operation that calls twice.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].call(jni());
        const std::vector<std::string> calls = Calls();
        if (rows[i].want.empty()) EXPECT_TRUE(calls.empty()) << "row " << i;
        else EXPECT_EQ(calls, std::vector<std::string>{rows[i].want}) << "row " << i;
    }
    // The operations without a native call must stay silent too; none of them may log an error.
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniComponentTest, ResultsAndFailures) {
    // A result is set by method name and has a bool, an integer and a text field. The native
    // method's return type decides which one counts, so the other two are left at neutral values.
    backend->SetResult("isIphoneX", {true, 0, ""});
    backend->SetResult("getChannel", {false, 0, "google"});
    backend->SetResult("getVersionCode", {false, 107, ""});
    EXPECT_TRUE(jni().IsIphoneX());
    EXPECT_EQ(bridge()->GetChannel(), "google");
    EXPECT_EQ(bridge()->GetVersionCode(), 107);

    // The three queries above were recorded as well and would otherwise show up in the first list
    // of methods.
    backend->TakeCalls();
    auto methods = [&] {
        std::vector<std::string> out;
        for (auto& c : backend->TakeCalls()) out.push_back(c.method);
        return out;
    };
    // The failure is turned into an error line instead of reaching the caller as an exception.
    // That line triggers the crash report, whose own two calls follow the failed one.
    backend->SetFailure("showAd", "java.lang.IllegalStateException: no fill");
    jni().ShowAd(AdsType::AT_RewardVideo, "rv_001", 0, 0);
    // One call, never retried; the error line becomes a crash report (LogNormal, then the exception).
    EXPECT_EQ(methods(), (std::vector<std::string>{"showAd", "customMethod", "logException"}));
    backend->SetFailure("checkAd", "java.lang.NoSuchMethodError: checkAd");
    // A failed query returns false, the same answer as an ad that is not ready, so only the error
    // line tells the two apart.
    EXPECT_FALSE(jni().CheckAd(AdsType::AT_RewardVideo, "rv_001"));
    EXPECT_EQ(methods(), (std::vector<std::string>{"checkAd", "customMethod", "logException"}));
    ASSERT_GE(errors.size(), 2u);
    // The line names the operation, the class and method, the signature and the native exception
    // text, in this order. It is compared in full here; the next check looks only at its
    // beginning.
    EXPECT_EQ(errors[0], ZelDebug::FormatLine("JniComponent.ShowAd: com.zel.jni.JniService.showAd"
                                              "(ILjava/lang/String;II)V failed: java.lang.IllegalStateException: "
                                              "no fill",
                                              {}));
    EXPECT_NE(errors[1].find("JniComponent.CheckAd: com.zel.jni.JniService.checkAd(ILjava/lang/String;)Z failed"),
              std::string::npos);

    // A separate backend, free of the failures and results set above.
    auto b = std::make_shared<RecordingJniBackend>();
    // Must come before the component is constructed, because the class lookup takes place in the
    // constructor.
    b->SetMissingClass(kService);
    // Drops the errors of the first half, so the indexes below start at the missing class.
    errors.clear();
    JniComponent missing(b);
    EXPECT_EQ(missing.mAndroidObject, 0);
    missing.Rate(5);
    missing.IsIphoneX();  // the core class is there
    // One error comes from the failed lookup and one from Rate. IsIphoneX adds none, because the
    // two classes are found independently of each other.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("native service class com.zel.service.JniService not found"), std::string::npos);
    EXPECT_NE(errors[1].find("JniComponent.Rate: com.zel.service.JniService.rate(I)V failed: the class was not found"),
              std::string::npos);
    // The single call is isIphoneX. Error reports for the missing class do not land on b either,
    // or the count would be higher.
    EXPECT_EQ(b->TakeCalls().size(), 1u);  // the rate call never reached the backend
}

TEST_F(JniComponentTest, CustomMethodParameterTexts) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Callback names contain the time, so the clock is fixed to make them predictable. A tick is
    // 100 ns: 4,102,444,800 s since 1970 plus the 62,135,596,800 s between year 1 and 1970 make
    // 66,238,041,600 s, and times 10,000,000 this is the number below.
    ZelTimeUtils::SetWallClock([] { return int64_t{4102444800000}; });  // 2100-01-01 00:00 UTC
    const std::string tick = "662380416000000000";                      // its ticks since 0001-01-01
    // With the clock standing still, every name would get the same number, so each further name
    // takes the last number plus one. The callback rows use 0 to 6 in their order; inserting or
    // moving such a row shifts the numbers expected after it.
    const std::string tick1 = "662380416000000001";
    struct Row {
        // The rows enter at the bridge, so they cover the way from the public operation to the
        // text that the native side receives.
        std::function<void(PlatformComponent&)> call;
        std::string want;
    };
    // Both prefixes end with the opening quote of the first argument, so a row continues directly
    // with the method name. The signature is left out here, as the previous table already checks
    // it.
    const std::string cm = std::string(kCore) + ".customMethod (\"",
                      cms = std::string(kCore) + ".customMethodByString (\"";
    // Values travel as JSON strings, and suffixes such as _int, _long and _boolean in the keys
    // carry the type. A null callback still gets a generated name. Saved data that is itself JSON
    // has its quotes escaped. Watch the letter case of booleans: the JSON rows and
    // ShowSplashStatus use "True" and "False", while AdBlocking uses lower-case "true".
    const std::vector<Row> rows = {
        {[](PlatformComponent& p) { p.GotoReview(5); }, cm + "GotoReview\",\"5\")"},
        {[](PlatformComponent& p) { p.CMPPolicyRequest(); }, cm + "CMPPolicy\",\"request\")"},
        {[](PlatformComponent& p) { p.CMPPolicyReset(); }, cm + "CMPPolicy\",\"reset\")"},
        {[](PlatformComponent& p) { p.CMPPolicyStatus(); }, cms + "CMPPolicy\",\"consentStatus\")"},
        {[](PlatformComponent& p) { p.PrivacyPolicy(); }, cm + "PrivacyPolicy\",\"privacy\")"},
        {[](PlatformComponent& p) { p.GetPrivacyPolicyUrl(); }, cms + "PrivacyPolicy\",\"privacy\")"},
        {[](PlatformComponent& p) { p.GetDeviceLevel(); }, cms + "GetDeviceLevel\",\"\")"},
        {[](PlatformComponent& p) { p.CopyToClipboard("abc"); }, cm + "CopyTextToClipboard\",\"abc\")"},
        {[](PlatformComponent& p) { p.ExitGame(); }, cm + "ExitGame\",\"\")"},
        {[](PlatformComponent& p) { p.LogPerfStart("load"); }, cm + "LogPerfStart\",\"load\")"},
        {[](PlatformComponent& p) { p.LocalNotification("t", "c", 60); },
         cm + R"(LocalNotification","{"title":"t","content":"c","time_long":"60"}"))"},
        {[](PlatformComponent& p) { p.SubmitScore(2, 12345678901); },
         cm + R"(SubmitScore","{"type_int":"2","score_long":"12345678901"}"))"},
        {[](PlatformComponent& p) { p.SubmitScoreByCallBack(2, 7, nullptr); },
         cm + R"(SubmitScore","{"type_int":"2","score_long":"7","callBackName":"SubmitScore_)" + tick + R"("}"))"},
        {[](PlatformComponent& p) { p.LeaderboardsData(1); }, cm + R"(LeaderboardScores","{"type_int":"1"}"))"},
        {[](PlatformComponent& p) { p.LoadTopScores(1, "AllTime", "Public", 25, true, nullptr); },
         cm +
             R"(LoadTopScores","{"type_int":"1","timeSpan":"AllTime","collection":"Public","maxResults_int":"25",)"
             R"("forceReload_boolean":"True","callBackName":"LoadTopScores_)" +
             tick1 + R"("}"))"},
        {[](PlatformComponent& p) { p.LoadPlayerCenteredScores(1, "Weekly", "Friends", 10, false, nullptr); },
         cm +
             R"(LoadPlayerCenteredScores","{"type_int":"1","timeSpan":"Weekly","collection":"Friends",)"
             R"("maxResults_int":"10","forceReload_boolean":"False","callBackName":"LoadPlayerCenteredScores_)" +
             "662380416000000002" + R"("}"))"},
        {[](PlatformComponent& p) { p.LoadCurrentPlayerScore(3, "Daily", "Public", nullptr); },
         cm + R"(LoadCurrentPlayerScore","{"type_int":"3","timeSpan":"Daily","collection":"Public",)"
              R"("callBackName":"LoadCurrentPlayerScore_662380416000000003"}"))"},
        {[](PlatformComponent& p) { p.GetLeaderboardPlayIcon("p1", nullptr); },
         cm +
             R"(GetLeaderboardPlayIcon","{"playerId":"p1","callBackName":"GetLeaderboardPlayIcon_662380416000000004"}"))"},
        {[](PlatformComponent& p) { p.ShowSavedGamesUI(); }, cm + "ShowSavedGamesUI\",\"\")"},
        {[](PlatformComponent& p) { p.WriteSnapshot("{\"lv\":3}", nullptr); },
         cm + R"(WriteSnapshot","{"saveData":"{\"lv\":3}","callBackName":"WriteSnapshot_662380416000000005"}"))"},
        {[](PlatformComponent& p) { p.ResolvedSnapshot(true, nullptr); },
         cm +
             R"(ResolvedSnapshot","{"isSaveConflict_boolean":"True","callBackName":"ResolvedSnapshot_662380416000000006"}"))"},
        {[](PlatformComponent& p) { p.LoadSnapshot(); }, cm + R"(LoadSnapshot","{"saveName":""}"))"},
        {[](PlatformComponent& p) { p.LoadSnapshotByPlayerId("p2"); }, cm + R"(LoadSnapshot","{"saveName":"p2"}"))"},
        {[](PlatformComponent& p) { p.JoinQQGroup("k1"); }, cms + "JoinQQGroup\",\"k1\")"},
        {[](PlatformComponent& p) { p.SetAdBlockingStatus(true); }, cm + "AdBlocking\",\"true\")"},
        {[](PlatformComponent& p) { p.ShowSplashStatus(false); }, cm + "ShowSplashStatus\",\"False\")"},
    };
    // Run strictly in order, since the generated numbers depend on how many names were made
    // before.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].call(*bridge());
        std::vector<std::string> calls;
        for (auto& c : backend->TakeCalls())
            calls.push_back(c.className + "." + c.method + " (" + ArgsText(c.args) + ")");
        EXPECT_EQ(calls, std::vector<std::string>{rows[i].want}) << "row " << i;
    }
    // The native answer is text, and JoinQQGroup turns it into a bool. These two calls generate no
    // callback name, so the numbering is not affected.
    backend->SetResult("customMethodByString", {false, 0, "True"});
    EXPECT_TRUE(bridge()->JoinQQGroup("k1"));
    backend->SetResult("customMethodByString", {false, 0, "False"});
    EXPECT_FALSE(bridge()->JoinQQGroup("k1"));

    // A generated name is registered: the native answer with it reaches the callback once.
    std::vector<std::string> answers;
    // The eighth generated name, hence the ending 7 in the answer below.
    bridge()->WriteSnapshot("x", [&](const std::string& d) { answers.push_back(d); });
    const std::string answer = R"({"callBackName":"WriteSnapshot_662380416000000007","ok":true})";
    // The name inside the JSON selects the callback, which receives the complete text and not just
    // a field of it.
    PlatformMessages::SendMessage("GameFramework", "PlatformCallBack", answer);
    PlatformMessages::SendMessage("GameFramework", "PlatformCallBack", answer);
    // The second, identical answer finds no callback any more: the registration ends with the
    // first delivery.
    EXPECT_EQ(answers, std::vector<std::string>{answer});
    // The clock setting is static, so the fixed time has to be taken away again, as does the time
    // zone, or later tests would run in the year 2100.
    ZelTimeUtils::SetWallClock({});
    ::unsetenv("TZ");
    ::tzset();
}

TEST(ZelStringTest, StackTraceFramesWithAndWithoutFileInformation) {
    using F = ZelString::Frame;
    // Builds an expected frame. All four values are text, including the line number, which is
    // converted only when the crash report is made.
    auto frame = [](const char* c, const char* m, const char* f, const char* l) {
        return F{{"class", c}, {"method", m}, {"file", f}, {"line", l}};
    };
    struct Case {
        // Printed when a case fails, since the longest input would tell a reader little.
        const char* what;
        std::string text;
        std::vector<F> want;
    };
    // A file is cut down to its last path part, for both kinds of slash. Without a usable file the
    // class name takes its place and the line becomes "0", even if a number follows, as with
    // "<filename unknown>:12". One pattern serves the whole text: where the second line has no
    // file, the files of the first and third are ignored. The long line guards against matching
    // that recurses once per character.
    const std::vector<Case> cases = {
        {"with file information",
         "NullReferenceException: Object reference not set\n"
         "  at Game.Board.Drop (System.Int32 row) [0x00010] in /work/Game/Board.cs:120 \n"
         "  at Game.Shot.Resolve () [0x00000] in C:\\build\\Game\\Shot.cs:33",
         {frame("Game.Board", "Drop", "Board.cs", "120"), frame("Game.Shot", "Resolve", "Shot.cs", "33")}},
        {"without file information",
         "Game.Board.Drop (System.Int32 row)\nGame.Shot.Resolve ()",
         {frame("Game.Board", "Drop", "Game.Board", "0"), frame("Game.Shot", "Resolve", "Game.Shot", "0")}},
        {"file unknown",
         "  at Game.Net.Send (System.String url) [0x00000] in /<filename unknown>:12",
         {frame("Game.Net", "Send", "Game.Net", "0")}},
        {"the second of three lines chooses the pattern",
         "A.B () in /x/y.cs:1\nC.D ()\nE.F () in /z/w.cs:2",
         {frame("A", "B", "A", "0"), frame("C", "D", "C", "0"), frame("E", "F", "E", "0")}},
        {"nothing matches", "something went wrong\nno frames here", {}},
        {"empty", "", {}},
        {"one 100,000-character line",
         "Game.Board.Drop (" + std::string(100'000, 'x') + ") [0x0] in /work/Board.cs:7",
         {frame("Game.Board", "Drop", "Board.cs", "7")}},
    };
    for (const Case& c : cases) EXPECT_EQ(ZelString::ParseStackTraceString(c.text), c.want) << c.what;

    // Crash reports come from any thread, whatever its stack size.
    struct SmallStackRun {
        // Two hostile shapes for a backtracking matcher: 20,000 blanks between the parentheses,
        // and 20,000 opening parentheses with a single closing one. Both lines must still give a
        // frame.
        std::string text;
        std::vector<F> frames;
    } run{"at Game.Shot.Resolve (" + std::string(20'000, ' ') + ")\nGame.Net.Send " + std::string(20'000, '(') + ")",
          {}};
    // std::thread offers no way to choose the stack size, so the thread is made with pthreads. At
    // 256 KiB, recursion that grows with the length of the input would overflow.
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
    pthread_t thread;
    // The lambda captures nothing, as only then does it convert to the plain function pointer that
    // pthread_create takes; its data comes in through arg.
    auto body = [](void* arg) -> void* {
        auto* r = static_cast<SmallStackRun*>(arg);
        r->frames = ZelString::ParseStackTraceString(r->text);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, &run), 0);
    // The join comes before frames is read, so the thread has finished writing. It also keeps run
    // alive for as long as the thread uses it.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(run.frames, (std::vector<F>{frame("Game.Shot", "Resolve", "Game.Shot", "0"),
                                          frame("Game.Net", "Send", "Game.Net", "0")}));
}

TEST_F(JniComponentTest, CrashReportsAttachParsedFramesFromAnyThread) {
    // The line number in the second frame does not fit into 32 bits, to show what happens to a
    // number that cannot be converted.
    const std::string stack =
        "Zel.Crash.Go () [0x0] in /src/Crash.cs:7\nZel.Main.Run (int) [0x0] in /src/Main.cs:99999999999";
    // Calls the component directly and not the bridge, so no LogNormal call comes with the
    // exception. Joining before the next report fixes the order of the two.
    std::thread other([&] { jni().RecordCustomException("InvalidOperationException", "bad state", stack); });
    other.join();
    jni().RecordCustomException("Exception", "no frames", "plain text");
    auto calls = backend->TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, kCore);
    EXPECT_EQ(calls[0].method, "logException");
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/Exception;)V");
    EXPECT_EQ(calls[0].exceptionMessage, "InvalidOperationException:bad state");
    // 99999999999 is above 2147483647, so the line becomes 0, but the frame keeps its class,
    // method and file.
    EXPECT_EQ(calls[0].frames, (std::vector<JniStackFrame>{{"Zel.Crash", "Go", "Crash.cs", 7},
                                                           {"Zel.Main", "Run", "Main.cs", 0}}));  // too long for an int
    // The native call is made on the reporting thread itself and is not handed to the main thread.
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[1].exceptionMessage, "Exception:no frames");
    EXPECT_TRUE(calls[1].frames.empty());  // still reported

    // Through the bridge: the stack text goes out as LogNormal, then the exception.
    bridge()->RecordCustomException("E", "r", stack);
    calls = backend->TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The stack goes out as the original text with its line break, not as parsed frames.
    EXPECT_EQ(ArgsText(calls[0].args), "\"LogNormal\",\"" + stack + "\"");
    EXPECT_EQ(calls[1].exceptionMessage, "E:r");
}

TEST_F(JniComponentTest, NativeMessagesFromAnyThreadReachTheBridgeAtTheNextFrame) {
    // Both messages come from one thread, so their order is fixed and can be checked at the end.
    std::thread other([] {
        NativeMessageQueue::Post({"GameFramework", "IsOpenGM", "1"});
        NativeMessageQueue::Post({"GameFramework", "IsOpenDebug", "1"});
    });
    other.join();
    // Post only stores the messages: until a frame runs, both are waiting and the bridge's flags
    // are unchanged.
    EXPECT_EQ(NativeMessageQueue::Size(), 2u);
    EXPECT_FALSE(bridge()->IsOpenGm);
    // One frame delivers everything that is waiting, not one message per frame, and leaves the
    // queue empty.
    Frames(1);
    EXPECT_TRUE(bridge()->IsOpenGm);
    EXPECT_TRUE(bridge()->IsDebug);
    EXPECT_EQ(NativeMessageQueue::Size(), 0u);
    // The trace holds other kinds of entries too, so only the platform messages are picked out
    // before their order is compared.
    std::vector<std::string> methods;
    for (auto& t : trace)
        if (t["kind"] == "platform_message") methods.push_back(t["method"]);
    EXPECT_EQ(methods, (std::vector<std::string>{"IsOpenGM", "IsOpenDebug"}));
}

}  // namespace
