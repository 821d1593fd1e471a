/*
 * Checks the settings a game starts with: the configuration component and its typed tables, the
 * dictionary it loads, the build and version files, and the screen resolution chosen from the
 * device memory. Configuration text is either accepted whole or refused with one logged error, so
 * many tests check the fixture's error list as well as the values. The platform, memory and screen
 * are replaced through static hooks. These outlive a test, so each test that sets them puts them
 * back at its end.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/game_object.hpp"
#include "src/framework/builtin/event_component.hpp"
#include "src/framework/build_info.hpp"
#include "src/framework/dynamic_set_resolution.hpp"
#include "src/framework/framework_dictionary.hpp"
#include "src/framework/version_info.hpp"
#include "src/framework/zel_config_component.hpp"
#include "tests/framework/storage_fixture.hpp"

namespace {
class ConfigTest : public StorageFixture {
protected:
    // Adding the component is enough to load the shipped configuration: tests use its tables
    // straight away, without a load call.
    ZelConfigComponent* NewConfig() {
        return engine::GameObject::Create("GameFramework")->AddComponent<ZelConfigComponent>();
    }
};
}  // namespace

TEST_F(ConfigTest, ShippedConfigurationLoadsWithEveryKeyTheBuildReads) {
    ZelConfigComponent* c = NewConfig();
    ASSERT_TRUE(c->loaded()) << (errors.empty() ? "" : errors[0]);
    for (const char* key :
         {"ActiveLevelGM", "ShowAllLog", "LogLocalWriter", "ShowNetLog", "OpenCheckNet", "IsGM", "isDebug"}) {
        SCOPED_TRACE(key);
        // This has to stop the test, because at() on the next line throws for a missing key.
        ASSERT_TRUE(c->CustomDic().count(key));
        EXPECT_EQ(c->CustomDic().at(key).m_Type, ZelGroupType::Bool);
    }
    for (const char* key :
         {"CanShowVideoView", "CanShowBannerView", "BottomBannerNode", "TopBannerNode", "AdVideoViewNode"})
        EXPECT_TRUE(c->AdConfigDic().count(key)) << key;
    EXPECT_FALSE(c->CustomBool("ShowAllLog"));
    EXPECT_TRUE(c->AdConfigBool("CanShowVideoView"));
    EXPECT_TRUE(c->NetConfigs().count("OnlineUrl"));
    EXPECT_TRUE(c->NetConfigs().count("TestUrl"));
    // regex_match needs the whole value to fit: two small letters, an underscore and three digits,
    // so "ab_123" passes and "ab_1234" does not.
    const std::regex placement("[a-z]{2}_[0-9]{3}");
    int placements = 0;
    // "Placement" has 9 letters. Asking for more than 9 keeps size() - 9 from wrapping below zero
    // on short names, and leaves out a key that is just the suffix.
    for (auto& [name, g] : c->AdConfigDic())
        if (name.size() > 9 && name.compare(name.size() - 9, 9, "Placement") == 0) {
            ++placements;
            EXPECT_TRUE(std::regex_match(g.mStrValue, placement)) << name << " = " << g.mStrValue;
        }
    // Without this count the loop would also pass if no key ended in "Placement".
    EXPECT_EQ(placements, 7);
    EXPECT_EQ(c->ChannelName, "default");
    EXPECT_EQ(c->GetLoadType(), ZelLoadType::Bytes);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigTest, TypedReadsAndMissingKeys) {
    ZelConfigComponent* c = NewConfig();
    ASSERT_TRUE(c->LoadFromText(R"({
        "LoadType": 3,
        "CustomDic": [
            {"name": "b", "type": "Bool", "value": true},
            {"name": "i", "type": "Int", "value": 42},
            {"name": "f", "type": "Float", "value": 0.5},
            {"name": "s", "type": "String", "value": "text"},
            {"name": "v", "type": "Vector3", "value": [1, 2, 3]},
            {"name": "sp", "type": "Sprite", "value": "ui/star"},
            {"name": "o", "type": "GamObject", "value": "Host/Child"}
        ]})"));
    EXPECT_EQ(c->GetLoadType(), ZelLoadType::Json);
    EXPECT_TRUE(c->CustomBool("b"));
    EXPECT_EQ(c->CustomInt("i"), 42);
    EXPECT_FLOAT_EQ(c->CustomFloat("f"), 0.5f);
    EXPECT_EQ(c->CustomStr("s"), "text");
    EXPECT_FLOAT_EQ(c->CustomVec3("v").z, 3.0f);
    EXPECT_EQ(c->CustomSprite("sp"), "ui/star");
    // Only the slot of the entry's kind is meaningful.
    EXPECT_FALSE(c->CustomBool("i"));
    // An object entry holds a path that is looked up at each read: null while "Host/Child" does
    // not exist, and the child once it has been created, with no reload. The failed lookup logs
    // nothing.
    EXPECT_EQ(c->CustomObject("o"), nullptr);
    auto* host = engine::GameObject::Create("Host");
    auto* child = engine::GameObject::Create("Child", &host->transform());
    EXPECT_EQ(c->CustomObject("o"), child);
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(c->CustomBool("nope"));
    EXPECT_EQ(c->CustomStr("nope"), "");
    EXPECT_EQ(c->CustomObject("nope"), nullptr);
    EXPECT_TRUE(errors.empty()) << "bool, text and object keys may be missing";
    // The int read comes last because it does log a missing key, which would spoil the check for
    // an empty error list before it.
    EXPECT_EQ(c->CustomInt("nope"), 0);
    EXPECT_TRUE(AnyErrorContains("the custom table has no key 'nope'"));
}

TEST_F(ConfigTest, BadConfigurationLeavesTheValuesAsTheyWere) {
    ZelConfigComponent* c = NewConfig();
    // The shipped "IsGM" marks the old values; without it the checks in the loop would prove
    // nothing.
    ASSERT_TRUE(c->CustomDic().count("IsGM"));
    // The texts cover broken or very deeply nested JSON, a root that is not an object, values of
    // the wrong type, a repeated name, an unknown type and numbers too large for their field.
    // 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits.
    const std::string bad[] = {
        "{\"CustomDic\": [",
        "{\"CustomDic\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
        R"({"GameId": 1e300})",
        R"({"CustomDic": [{"name": "x", "type": "Int", "value": 4294967297}]})",
        R"({"CustomDic": [{"name": "x", "type": "Float", "value": 1e300}]})",
        "[]",
        R"({"CustomDic": [{"name": "x", "type": "Int", "value": "7"}]})",
        R"({"CustomDic": [{"name": "x", "type": "Bool", "value": true}, {"name": "x", "type": "Bool", "value": false}]})",
        R"({"CustomDic": [{"name": "x", "type": "Colour", "value": 1}]})",
        R"({"NetConfigs": {"OnlineUrl": 5}})",
        R"({"GameId": "one"})",
    };
    for (const std::string& text : bad) {
        // Cut to 80 characters, since the nested case is over 200,000 long.
        SCOPED_TRACE(text.substr(0, 80));
        errors.clear();
        EXPECT_FALSE(c->LoadFromText(text));
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(c->CustomDic().count("IsGM"));
        // The repeated-name text starts with a valid "x", so its absence shows that entries do not
        // reach the live table before the whole text is accepted.
        EXPECT_FALSE(c->CustomDic().count("x"));
    }
    errors.clear();
    EXPECT_FALSE(c->LoadFromResources("config/no_such_file"));
    EXPECT_TRUE(AnyErrorContains("not found"));
}

TEST_F(ConfigTest, NetLogNeedsThePublishedPlatform) {
    ZelConfigComponent* c = NewConfig();
    ASSERT_TRUE(c->LoadFromText(R"({"CustomDic": [{"name": "ShowNetLog", "type": "Bool", "value": true}]})"));
    bool published = false, debug = false;
    ZelConfigComponent::platformPublished = [&] { return published; };
    ZelConfigComponent::platformIsDebug = [&] { return debug; };
    EXPECT_FALSE(c->IsShowNetLog());
    published = true;
    EXPECT_TRUE(c->IsShowNetLog());
    // A good load replaces the table instead of merging into it: "ShowNetLog" is gone, so the
    // answer is false although the platform is still published. The debug platform then turns the
    // log on without the key.
    ASSERT_TRUE(c->LoadFromText("{}"));
    EXPECT_FALSE(c->IsShowNetLog());
    debug = true;
    EXPECT_TRUE(c->IsShowNetLog());
    // The hooks hold references to this test's locals, so they must be cleared before it returns.
    ZelConfigComponent::platformPublished = nullptr;
    ZelConfigComponent::platformIsDebug = nullptr;
}

TEST_F(ConfigTest, LoadDictionaryFillsTheLocalizationAndAnnouncesIt) {
    auto* go = engine::GameObject::Create("GameFramework");
    auto* dict = go->AddComponent<FrameworkDictionary>();
    auto* events = go->AddComponent<EventComponent>();
    auto* c = go->AddComponent<ZelConfigComponent>();
    std::vector<std::string> heard;
    events->Subscribe(ZelConfigComponent::EID_UI_BASE, [&](const std::any&, const std::any& args) {
        // any_cast throws unless the event carries a std::string, so this checks the type of the
        // argument as well as its text.
        heard.push_back(std::any_cast<std::string>(args));
    });
    // A leftover entry, to show that loading a dictionary replaces the old content.
    dict->ParseData(R"({"old": "stale"})");
    c->LoadDictionary("Default");
    EXPECT_FALSE(dict->HasRawString("old"));
    EXPECT_EQ(dict->GetString("Game.Name"), "hexpop");
    rt().Frame(1.0 / 60);
    EXPECT_EQ(heard, std::vector<std::string>{"Language"});
    EXPECT_TRUE(errors.empty());

    dict->language = "Klingon";
    c->LoadDictionary("Default");
    // There is no dictionary for this language, yet the old entries are gone: a failed load leaves
    // the dictionary empty, not as it was. It logs one error and announces nothing, so the
    // listener's count stays at 1.
    EXPECT_EQ(dict->Count(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can not load dictionary 'Default' from 'Default' with error message '"),
              std::string::npos)
        << errors[0];
    rt().Frame(1.0 / 60);
    EXPECT_EQ(heard.size(), 1u);
    // Both answers unsubscribed: a later load by someone else is not taken for ours.
    dict->ReadData("config/dictionaries/English/Default", nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(BuildInfo, ShippedFilesParseAndBadTextGivesNothing) {
    const std::filesystem::path dir = std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets" / "config";
    // An unreadable file becomes empty text, and the assertion after each parse stops the test
    // before an absent result is dereferenced.
    auto read = [&](const char* name) { return engine::ReadWholeFile(dir / name).value_or(""); };
    auto b = BuildInfo::Parse(read("build_info.json"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GameVersion(), "1.0.0");
    EXPECT_EQ(b->InternalGameVersion(), 1);
    auto v = VersionInfo::Parse(read("version_info_android.json"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->LatestGameVersion, "1.0.0");

    // Keys are accepted with the m prefix too. The plain form is also known, as the error about
    // "GameVersion" further down shows.
    auto m = BuildInfo::Parse(R"({"mGameVersion": "2.1", "mShenhe": 1})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mGameVersion, "2.1");
    EXPECT_EQ(m->mShenhe, 1);
    std::string error;
    EXPECT_FALSE(BuildInfo::Parse("not json", &error));
    EXPECT_FALSE(BuildInfo::Parse(R"({"GameVersion": 3})", &error));
    // The same string served the failed parse before, so an exact match shows that the message is
    // replaced, not appended to.
    EXPECT_EQ(error, "GameVersion must be text");
    EXPECT_FALSE(VersionInfo::Parse(R"({"ForceGameUpdate": "yes"})"));
}

TEST_F(StorageFixture, RamLevelFollowsTheDeviceMemory) {
    auto* r = engine::GameObject::Create("Screen")->AddComponent<DynamicSetResolution>();
    // Each slot gets its own width, so DesignWidth reveals which slot was used. The 0.9 tells
    // truncation from rounding: slot 2 holds 200.9 and must give 200, not 201.
    for (int i = 0; i < 5; ++i) r->DesignList[static_cast<size_t>(i)] = engine::Vec2(100.0f * i + 0.9f, 200.0f * i);
    // The level names run a step behind the amounts: exactly 2048 MB gives RAM1G and 3072 MB gives
    // RAM2G. 512 and 1024 MB share RAM5M, and 6144 MB gives Default.
    const struct {
        int mb;
        RAMRunLevel level;
    } cases[] = {{512, RAMRunLevel::RAM5M},  {1024, RAMRunLevel::RAM5M}, {2048, RAMRunLevel::RAM1G},
                 {3072, RAMRunLevel::RAM2G}, {4096, RAMRunLevel::RAM3G}, {6144, RAMRunLevel::Default}};
    for (auto c : cases) {
        SCOPED_TRACE(c.mb);
        // Reset so that the level found in the previous round cannot pass for this one's.
        r->RAMLevel = RAMRunLevel::Default;
        DynamicSetResolution::memorySizeMB = [&] { return std::optional<int>(c.mb); };
        r->CheckRAMRunLevel();
        EXPECT_EQ(r->RAMLevel, c.level);
        EXPECT_EQ(r->DesignWidth, 100 * static_cast<int>(c.level));  // truncated
        EXPECT_TRUE(AnyInfoContains(">>> RAM Level " + std::to_string(c.mb) + " / " +
                                    DynamicSetResolution::LevelName(c.level)));
    }
    // The last hook refers to a loop variable that is gone by now, so the real reader must go back
    // in.
    DynamicSetResolution::memorySizeMB = &DynamicSetResolution::ReadDeviceMemoryMB;
    // 16318480 / 1024 is 15936.02, cut to 15936.
    EXPECT_EQ(DynamicSetResolution::ParseMemInfoMB("MemTotal:       16318480 kB\nMemFree: 1 kB\n"), 15936);
    EXPECT_FALSE(DynamicSetResolution::ParseMemInfoMB("nothing here"));
    // Reads the machine that runs the tests, so it passes only where that reading works.
    EXPECT_TRUE(DynamicSetResolution::ReadDeviceMemoryMB().has_value());
}

TEST_F(StorageFixture, ResolutionIsLoweredToTheDesignKeepingTheAspect) {
    auto* r = engine::GameObject::Create("Screen")->AddComponent<DynamicSetResolution>();
    r->DesignList[static_cast<size_t>(RAMRunLevel::RAM1G)] = engine::Vec2(720, 1280);
    std::vector<std::tuple<int, int, bool>> set;
    // 2000 MB selects RAM1G, the slot given a design size above.
    DynamicSetResolution::memorySizeMB = [] { return std::optional<int>(2000); };
    DynamicSetResolution::screenResolution = [] { return std::pair<int, int>(1080, 2400); };
    DynamicSetResolution::setScreenResolution = [&](int w, int h, bool full) { set.emplace_back(w, h, full); };
    r->SetDesignContentScale();
    // 720/1280 is wider than 1080/2400: the height grows to floor(720 / 0.45) = 1600.
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0], std::make_tuple(721, 1600, true));  // even width 720 raised by one
    // The logged target has the raised width, 721, so the message is built after the parity step.
    EXPECT_TRUE(AnyInfoContains("强制降低分辨率 目标分辨率为：721 1600  当前分辨率：1080 2400"));
    rt().SetPaused(true);
    // Pausing alone sets nothing; only the resume does.
    EXPECT_EQ(set.size(), 1u);
    rt().SetPaused(false);  // a resume runs it again, flipping the parity back
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[1], std::make_tuple(720, 1600, true));

    // A screen no larger than the design is left alone.
    auto* small = engine::GameObject::Create("Screen2")->AddComponent<DynamicSetResolution>();
    small->DesignList[static_cast<size_t>(RAMRunLevel::RAM1G)] = engine::Vec2(720, 1280);
    // Exactly the design size, the edge case: an equal screen is not lowered, so the setter is not
    // called and ScaleWidth stays 0.
    DynamicSetResolution::screenResolution = [] { return std::pair<int, int>(720, 1280); };
    small->SetDesignContentScale();
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(small->ScaleWidth, 0);
    DynamicSetResolution::memorySizeMB = &DynamicSetResolution::ReadDeviceMemoryMB;
    DynamicSetResolution::screenResolution = nullptr;
    // This hook writes to the local list, so it must not outlive the test.
    DynamicSetResolution::setScreenResolution = nullptr;
}
