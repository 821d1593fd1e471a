// The platform bridge over a real JVM started in this process, with small
// Java classes com.zel.service.JniService and com.zel.jni.JniService that
// record every call: bridge operations arrive with the right names and
// arguments, results come back, Java exceptions are reported and cleared,
// crash reports from another thread carry their parsed frames, and messages
// sent from Java reach the bridge on the next frame.
#include <sstream>
#include <thread>

#include "src/framework/jni/jni_component.hpp"
#include "src/jvm/embedded_java_vm.hpp"
#include "src/jvm/jvm_jni_backend.hpp"
#include "src/jvm/jvm_platform.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "tests/framework/platform_fixture.hpp"

namespace {

class JvmBridgeTest : public PlatformFixture {
protected:
    JvmBridgeTest() {
        std::string error;
        JavaVM* vm =
            EmbeddedJavaVm::Start({std::string("-Djava.class.path=") + HEXPOP_JNI_TEST_CLASSES, "-Xcheck:jni"}, &error);
        if (!vm) {
            ADD_FAILURE() << "no JVM: " << error;
            return;
        }
        backend = JvmPlatform::Install(vm);
        bridge()->mPlatform.reset();  // the next request makes the native implementation
        core = backend->FindClass(JniComponent::kCoreClass, &error);
        EXPECT_GT(core, 0) << error;
        Recorded();
    }
    // The calls the Java side recorded since the last look.
    std::vector<std::string> Recorded() {
        JniValue v;
        std::string error;
        EXPECT_TRUE(backend->CallStatic(core, "recorded", {}, JniResultKind::Text, &v, &error)) << error;
        std::vector<std::string> out;
        std::istringstream in(v.text);
        for (std::string call; std::getline(in, call, '\x1e');) out.push_back(call);
        return out;
    }
    std::shared_ptr<JvmJniBackend> backend;
    int core = 0;
};

TEST_F(JvmBridgeTest, BridgeOperationsArriveWithTheirNamesAndArguments) {
    int answers = 0;
    CallBackStatus status{};
    bridge()->ShowAd(AdsType::AT_RewardVideo, "rv_001", PlatformComponentBase::AdResult([&](const ZelAdData& d) {
                         ++answers;
                         status = d.mStatus;
                     }));
    ASSERT_NE(dynamic_cast<JniComponent*>(bridge()->mPlatform.get()), nullptr);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"showAd(4,rv_001,0,0)"});
    EXPECT_EQ(answers, 0);  // Java answered during the call; the bridge hears it next frame
    Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(status, CallBackStatus::CALL_SUCCESS);
    EXPECT_FALSE(bridge()->mIsShowingAd);

    bridge()->CustomProjectMethod("JumpAppSetting", "");
    bridge()->ExitGame();
    AdParamStruct interstitial;
    interstitial.mCpPlaceId = "in_002";
    interstitial.mType = AdsType::AT_Interstitial;
    bridge()->ShowConfigAd(interstitial, nullptr);
    bridge()->SetParam("level", "16");
    bridge()->SetParam("residual", "0.5");
    bridge()->OnEvent("game_victory");
    bridge()->GotoReview(5);
    bridge()->Vibrate(50);  // vibration is off until the settings panel ran: no call
    bridge()->CloseAd(AdsType::AT_Banner_Bottom);
    EXPECT_EQ(Recorded(),
              (std::vector<std::string>{
                  "service.JumpAppSetting()",
                  "customMethod(ExitGame,)",
                  R"(ShowConfigAd({"mCpPlaceId":"in_002","mType":3,"mPosX":0,"mPosY":0,"mValue":0,"mHeight":0,)"
                  R"("mWidth":0,"mGameCount":0,"mRoundCount":0,"mStage":0}))",
                  R"(onEventCount(game_victory,{"level":"16","residual":"0.5"}))",
                  "customMethod(GotoReview,5)",
                  "closeAd(2)",
              }));

    EXPECT_TRUE(bridge()->IsIphoneX());
    EXPECT_EQ(bridge()->GetChannel(), "jvm-channel");
    EXPECT_EQ(bridge()->GetVersionCode(), 107);
    EXPECT_TRUE(bridge()->CheckAd(AdsType::AT_RewardVideo, "rv_001"));
    EXPECT_FALSE(bridge()->CheckAd(AdsType::AT_Interstitial, "in_001"));
    EXPECT_TRUE(bridge()->JoinQQGroup("key-1"));
    EXPECT_EQ(bridge()->mPlatform->GetAlbumPath(), "/sdcard/DCIM/\xF0\x9F\x8E\xB2");  // outside the BMP
    bridge()->ToShare("Hexpop", "一起来玩 🎲", "https://example.invalid/s");
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"isIphoneX()", "getChannel()", "service.getVersionCode()",
                                                    "checkAd(4,rv_001)", "checkAd(3,in_001)",
                                                    "customMethodByString(JoinQQGroup,key-1)", "service.getAlbumPath()",
                                                    "service.toShare(Hexpop,一起来玩 🎲,https://example.invalid/s)"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(JvmBridgeTest, JavaExceptionsAreReportedByTheCallingOperationAndCleared) {
    bridge()->Rate(0);  // the Java side throws
    bridge()->CustomProjectMethod("NoSuchSetting", "");
    bridge()->Rate(5);  // the JVM is usable again: the exceptions were cleared
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], ZelDebug::FormatLine("JniComponent.Rate: com.zel.service.JniService.rate(I)V failed: "
                                              "java.lang.IllegalArgumentException: star 0",
                                              {}));
    EXPECT_NE(errors[1].find("JniComponent.CustomProjectMethod: com.zel.service.JniService.NoSuchSetting"
                             "(Ljava/lang/String;)V failed: java.lang.NoSuchMethodError"),
              std::string::npos);
    std::vector<std::string> rec = Recorded();
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.back(), "service.rate(5)");  // each failure was reported once, as a crash report
    int reports = 0;
    for (auto& r : rec) reports += r.rfind("logException(", 0) == 0;
    EXPECT_EQ(reports, 2);
}

TEST_F(JvmBridgeTest, CrashReportFromAnotherThreadCarriesItsParsedFrames) {
    bridge()->HideLogo();  // makes the implementation on the main thread
    Recorded();
    const std::string stack =
        "  at Game.Board.Drop (System.Int32 row) [0x00010] in /work/Game/Board.cs:120\n"
        "  at Game.Shot.Resolve () [0x00000] in /work/Game/Shot.cs:33\n"
        "  at Game.Loop.Tick () [0x00000] in /<filename unknown>:0";
    std::thread other([&] { engine::Log::Error("InvalidOperationException: bad state", stack); });
    other.join();
    bridge()->mPlatform->RecordCustomException("Exception", "no frames", "nothing to parse");
    std::vector<std::string> rec = Recorded();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0], "customMethod(LogNormal," + stack + ")");
    EXPECT_EQ(rec[1],
              "logException(InvalidOperationException:bad state|Game.Board.Drop(Board.cs:120)"
              "|Game.Shot.Resolve(Shot.cs:33)|Game.Loop.Tick(Game.Loop:0)) on another thread");
    EXPECT_EQ(rec[2], "logException(Exception:no frames) on main");
}

TEST_F(JvmBridgeTest, MessagesFromJavaThreadsReachTheBridgeOnTheNextFrame) {
    bridge()->InitSdk(0);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"service.initSdk(0)"});
    std::string error;
    ASSERT_TRUE(backend->CallStatic(core, "sendFromThread", {std::string("IsOpenGM"), std::string("1")},
                                    JniResultKind::Void, nullptr, &error))
        << error;
    EXPECT_FALSE(GameEntry::InitSDKFinished);
    EXPECT_FALSE(bridge()->IsOpenGm);
    Frames(1);
    EXPECT_TRUE(GameEntry::InitSDKFinished);
    EXPECT_TRUE(bridge()->IsOpenGm);
}

}  // namespace
