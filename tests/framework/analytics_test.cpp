/*
 * Drives the analytics calls and compares the platform calls recorded by the fixture with the
 * exact names and JSON texts expected. Events and user properties travel as different platform
 * methods, so each group of tests filters the record by method name. The later tests need no
 * platform: they check that calls without a bridge do no harm, that event names are distinct, and
 * that the attribution token table loads from the assets or reports its damage. That table and the
 * log settings are static, so a test that changes them puts them back.
 */
#include <set>

#include "src/framework/analytics_base.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/m_event.hpp"
#include "tests/framework/platform_fixture.hpp"

namespace {

// Narrows the recorded platform calls to the event channel, so that property calls do not mix into
// the expected lists. Both helpers read the state of the current test and keep none of their own.
class AnalyticsTest : public PlatformFixture {
protected:
    // Dereferences the static pointer unchecked; it must have been set by the time a test calls
    // this.
    AnalyticsBase& analytics() { return *GameEntry::Analytics; }
    std::vector<PlatformCall> Events() const { return CallsOf("onEventCount"); }
};

TEST_F(AnalyticsTest, LevelEndForms) {
    ASSERT_NE(GameEntry::Analytics, nullptr);
    analytics().LevelStart("16");
    analytics().LevelEnd("16");
    // Optional fields are left out, not sent as false or zero: a time appears only when positive,
    // and success only when true. So (0, false) sends just the name, 12 adds the time, and -3 is
    // dropped while its success is kept.
    analytics().LevelEnd("17", 0, false);
    analytics().LevelEnd("18", 12, false);
    analytics().LevelEnd("19", -3, true);
    EXPECT_EQ(Events(), (std::vector<PlatformCall>{
                            {"onEventCount", "level_start", R"({"level_name":"16"})"},
                            {"onEventCount", "level_end", R"({"level_name":"16","success_bool":"True"})"},
                            {"onEventCount", "level_end", R"({"level_name":"17"})"},
                            {"onEventCount", "level_end", R"({"level_name":"18","zel_time_long":"12"})"},
                            {"onEventCount", "level_end", R"({"level_name":"19","success_bool":"True"})"},
                        }));
    // The calls run one after another, so a single pooled map can serve all five.
    EXPECT_LE(bridge()->mParamList.size(), 1u);  // every map went back to the pool
}

TEST_F(AnalyticsTest, NewPlayerStepReportsTenStepsJoined) {
    // One call more than the limit of ten. Each event carries all steps so far, joined by a bar.
    for (int i = 1; i <= 11; ++i) analytics().NewPlayerStep(fmt::format("s{}", i));
    auto events = Events();
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0], (PlatformCall{"onEventCount", "step", R"({"step":"s1"})"}));
    EXPECT_EQ(events[2], (PlatformCall{"onEventCount", "step", R"({"step":"s1|s2|s3"})"}));
    EXPECT_EQ(events[9].b, R"({"step":"s1|s2|s3|s4|s5|s6|s7|s8|s9|s10"})");
    // The index starts at 1 and moves on after each report, so ten reports leave it at 11. The
    // eleventh call sends nothing and does not move it.
    EXPECT_EQ(analytics().m_NewPlayerStepIndex, 11);
}

TEST_F(AnalyticsTest, NamedFormsOfEvents) {
    // A numeric id becomes the name "Event5", and without parameters the text is empty, not an
    // empty JSON object.
    analytics().SendEvent(5);
    analytics().SendEvent(6, "k", "v");
    analytics().SendEvent("named", "k", "v");
    analytics().OnPageStart("Shop");
    analytics().OnPageEnd("Shop");
    analytics().UserFunnel("Map");
    analytics().DimensionName("dim", "n");
    analytics().DimensionTime("dim", 7);
    EXPECT_EQ(Events(), (std::vector<PlatformCall>{
                            {"onEventCount", "Event5", ""},
                            {"onEventCount", "Event6", R"({"k":"v"})"},
                            {"onEventCount", "named", R"({"k":"v"})"},
                            {"onEventCount", "Shop_Start", R"({"game_event":"1"})"},
                            {"onEventCount", "Shop_End", R"({"game_event":"1"})"},
                            {"onEventCount", "Map", R"({"game_event":"1"})"},
                            {"onEventCount", "dim", R"({"zel_name":"n"})"},
                            {"onEventCount", "dim", R"({"zel_time":"7"})"},
                        }));
}

TEST_F(AnalyticsTest, UserPropertiesCollectUntilAnUpdate) {
    // The false holds the value back. The next UserSet, without it, sends both keys in one call.
    analytics().UserSet("a", "1", false);
    analytics().UserSet("b", "2");
    analytics().UserSet("c", "3");  // a fresh map after the update
    analytics().UserAddDic("coins", 40);
    analytics().UserSetOnce("first", "x");
    analytics().UserPublic("p", "q");
    EXPECT_EQ(CallsOf("onUserProperty"), (std::vector<PlatformCall>{
                                             {"onUserProperty", "userSet", R"({"a":"1","b":"2"})"},
                                             {"onUserProperty", "userSet", R"({"c":"3"})"},
                                             {"onUserProperty", "userAdd", R"({"coins":"40"})"},
                                             {"onUserProperty", "userSetOnce", R"({"first":"x"})"},
                                             {"onUserProperty", "userPublic", R"({"p":"q"})"},
                                         }));
    // A null map after sending is what makes the next UserSet begin a new one.
    EXPECT_EQ(analytics().userSetDic, nullptr);
    int traced = 0;
    // The trace must hold the same five property calls as the bridge record.
    for (auto& t : trace) traced += t["kind"] == "platform" && t["op"] == "onUserProperty";
    EXPECT_EQ(traced, 5);
}

TEST(AnalyticsWithoutBridge, SendsNothingAndDoesNotFail) {
    // This test has no fixture, so it clears whatever entry state an earlier test in the process
    // left behind.
    GameEntry::ResetStatics();
    AnalyticsBase* a = AnalyticsBase::Create();
    a->LevelStart("1");
    a->NewPlayerStep("x");
    a->UserSet("k", "v");
    // The step index advances from 1 to 2 even though nothing was sent.
    EXPECT_EQ(a->m_NewPlayerStepIndex, 2);
}

TEST(EventNames, ConstantsReadAsTheirTexts) {
    EXPECT_STREQ(Constant::Event::Home_Login, "login");
    EXPECT_STREQ(Constant::Event::Game_AddBall_Show, "game_addBall_show");
    EXPECT_STREQ(Constant::Event::Home_Guide_Box, "Guide_Box");
    ASSERT_EQ(MEvent::Names().size(), 29u);
    // A set drops repeats, so an equal count proves that no two events share a name.
    std::set<std::string_view> distinct(MEvent::Names().begin(), MEvent::Names().end());
    EXPECT_EQ(distinct.size(), 29u);
}

TEST(AttributionTokens, ShippedTableHasNinetyDistinctTokensInOrder) {
    engine::Resources::SetRoots({std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets"});
    // Must follow SetRoots, since the reload reads the file through those roots.
    MEvent::ReloadAdjustDict();
    const EventParams& dict = MEvent::adjust_dict();
    ASSERT_EQ(dict.size(), 90u);
    // The names come in three runs of thirty levels: enter from index 0, win from 30, and lose up
    // to 89.
    std::vector<std::string> names = MEvent::AdjustEventNames();
    std::set<std::string> tokens;
    size_t i = 0;
    for (const auto& [name, token] : dict) {
        // Walks both sequences in step, so the table must keep the order of the names as well as
        // their contents.
        EXPECT_EQ(name, names[i++]);
        EXPECT_TRUE(MEvent::IsValidToken(token)) << name << "=" << token;
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 90u);
    EXPECT_EQ(names.front(), "enter_lv1");
    EXPECT_EQ(names[30], "win_lv1");
    EXPECT_EQ(names.back(), "lose_lv30");
}

TEST(AttributionTokens, DamagedTableIsReportedAndKeepsTheGoodEntries) {
    std::vector<std::string> errors;
    // The listener refers to the local errors vector, so it has to be removed before the test
    // ends; the returned token is the handle for that.
    int token = engine::Log::AddListener([&](std::string_view t, std::string_view, engine::LogType type) {
        if (type == engine::LogType::Error) errors.emplace_back(t);
    });
    bool echo = engine::Log::Echo();
    engine::Log::SetEcho(false);
    // One good entry and three bad ones: a token in capitals, a token already used by enter_lv1,
    // and a name that is no level event. The load returns false but keeps the good entry.
    EXPECT_FALSE(MEvent::LoadAdjustDict(
        R"({"adjust_dict": {"enter_lv1": "abc123", "enter_lv2": "ABC123", "win_lv1": "abc123", "bogus": "zzz999"}})"));
    EXPECT_EQ(MEvent::adjust_dict().size(), 1u);
    EXPECT_EQ(MEvent::adjust_dict().at("enter_lv1"), "abc123");
    auto has = [&](const char* part) {
        for (auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("\"enter_lv2\""));
    EXPECT_TRUE(has("already another event's"));
    EXPECT_TRUE(has("\"bogus\" is not a level event"));
    EXPECT_TRUE(has("no token for \"lose_lv30\""));
    // Emptied so that the last check sees only messages of the second load.
    errors.clear();
    // Text that is not JSON at all leaves the table empty, unlike single bad entries.
    EXPECT_FALSE(MEvent::LoadAdjustDict("{trunc"));
    EXPECT_TRUE(MEvent::adjust_dict().empty());
    EXPECT_TRUE(has("not a JSON object"));
    engine::Log::SetEcho(echo);
    engine::Log::RemoveListener(token);
    // Refills the static table, which the broken load emptied, for tests that run later.
    MEvent::ReloadAdjustDict();
}

}  // namespace
