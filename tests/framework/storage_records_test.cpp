/*
 * Checks records that are kept as JSON texts in the preferences, and int and string arrays that
 * are kept there as joined text. A record is loaded by its first Instance() call and is listed by
 * DataManager from then on. A pause saves the listed records first and the settings file after
 * them, which g_order makes visible to the test. Record instances are static, so TearDown has to
 * reset them before the next test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/framework/data.hpp"
#include "src/framework/game_player_data.hpp"
#include "src/framework/preferences_extension.hpp"
#include "src/framework/setting_component.hpp"
#include "tests/framework/storage_fixture.hpp"

namespace {

// Kept at file level because a record's Save has no other way to report to the test; SetUp empties
// it.
std::vector<std::string> g_order;

struct ProgressRecord : Data<ProgressRecord> {
    int level = 1;
    std::string name() const override { return "progress_record"; }
    void Save() override {
        // The settings file must not have been written yet when records save.
        auto text = engine::AtomicFile::Read(engine::AppPaths::DataDir() / SettingComponent::kFileName);
        // "after_records" is the key the test puts into the settings store, so finding it in the
        // file means the settings were written first. A file that does not exist yet gives no text
        // and counts as in order.
        g_order.push_back(text && text->find("after_records") != std::string::npos ? "record-late" : "record");
        Data<ProgressRecord>::Save();
    }
};
void to_json(nlohmann::json& j, const ProgressRecord& r) { j = {{"level", r.level}}; }
// A missing level reads as 1, the same as in a new record.
void from_json(const nlohmann::json& j, ProgressRecord& r) { r.level = j.value("level", 1); }

struct OtherRecord : Data<OtherRecord> {
    std::string text = "x";
    std::string name() const override { return "other_record"; }
};
void to_json(nlohmann::json& j, const OtherRecord& r) { j = {{"text", r.text}}; }
// Strict on purpose of the test below: at() throws on a missing key and get() on another type, so
// {"text": 5} cannot be loaded.
void from_json(const nlohmann::json& j, OtherRecord& r) { r.text = j.at("text").get<std::string>(); }

class RecordsTest : public StorageFixture {
protected:
    void SetUp() override { g_order.clear(); }
    void TearDown() override {
        ProgressRecord::Reset();
        OtherRecord::Reset();
    }
};

}  // namespace

TEST_F(RecordsTest, PauseStoresRecordsBeforeTheSettingsFile) {
    auto* go = engine::GameObject::Create("GameFramework");
    // The store is added before GamePlayerData, yet the records are expected to be saved first.
    auto* store = go->AddComponent<SettingComponent>();
    go->AddComponent<GamePlayerData>();
    ProgressRecord::Instance()->level = 7;
    OtherRecord::Instance()->text = "y";
    store->SetBool("after_records", true);

    // A resume must not save the records, although both have been changed.
    rt().SetPaused(false);
    EXPECT_FALSE(engine::Preferences::HasKey("progress_record"));
    rt().SetPaused(true);
    EXPECT_EQ(g_order, std::vector<std::string>{"record"});
    EXPECT_EQ(engine::Preferences::GetString("progress_record"), "{\"level\":7}");
    EXPECT_EQ(engine::Preferences::GetString("other_record"), "{\"text\":\"y\"}");
    EXPECT_NE(engine::AtomicFile::Read(store->FilePath())->find("after_records"), std::string::npos);
    // Calling Instance() was enough to list both records; the test registers nothing itself.
    EXPECT_EQ(DataManager::Instance()->datas().size(), 2u);
}

TEST_F(RecordsTest, RecordLoadsFromThePreferencesAndResetForgetsIt) {
    engine::Preferences::SetString("progress_record", "{\"level\":12}");
    EXPECT_EQ(ProgressRecord::Instance()->level, 12);
    ProgressRecord::Instance()->level = 13;
    // Drops the instance without saving it and takes it off the list, so the next Instance() reads
    // the stored 12 again and not 13.
    ProgressRecord::Reset();
    EXPECT_TRUE(DataManager::Instance()->datas().empty());
    EXPECT_EQ(ProgressRecord::Instance()->level, 12);  // the change was never saved
}

TEST_F(RecordsTest, UnusableStoredRecordIsKeptAndReported) {
    // Valid JSON, but with a number where the record needs a text, so loading fails in from_json
    // and not in the parser.
    engine::Preferences::SetString("other_record", "{\"text\": 5}");
    EXPECT_EQ(OtherRecord::Instance()->text, "x");
    EXPECT_TRUE(AnyErrorContains("other_record"));
    bool kept = false;
    // The end of the copy's key is not known here, so the key is found by its start; rfind with
    // position 0 matches only there.
    for (const std::string& k : engine::Preferences::Keys())
        if (k.rfind("other_record.corrupt-", 0) == 0) kept = engine::Preferences::GetString(k) == "{\"text\": 5}";
    EXPECT_TRUE(kept);
}

TEST_F(StorageFixture, IntArrays) {
    EXPECT_TRUE(PreferencesExtension::SetIntArray("a", {1, 2, 3}));
    EXPECT_EQ(engine::Preferences::GetString("a"), "1|2|3");
    EXPECT_EQ(PreferencesExtension::GetIntArray("a"), (std::vector<int>{1, 2, 3}));
    // With nothing stored, the default 7 is repeated as often as the count says.
    EXPECT_EQ(PreferencesExtension::GetIntArray("missing", 7, 2), (std::vector<int>{7, 7}));
    // The default and the count play no part once the key exists: three numbers come back, not
    // two.
    EXPECT_EQ(PreferencesExtension::GetIntArray("a", 7, 2), (std::vector<int>{1, 2, 3}));
    // Here the defaults come as a list, which is cut to the count of 2.
    EXPECT_EQ(PreferencesExtension::GetIntArrayDefaultInts("missing", {4, 5, 6}, 2), (std::vector<int>{4, 5}));
    EXPECT_TRUE(PreferencesExtension::GetIntArray("missing").empty());
    EXPECT_TRUE(PreferencesExtension::SetIntArray("e", {}));
    EXPECT_EQ(engine::Preferences::GetString("e", "d"), "");
    // An array saved empty still counts as stored, so the default of two 7s is not used.
    EXPECT_TRUE(PreferencesExtension::GetIntArray("e", 7, 2).empty());
    engine::Preferences::SetString("bad", "1|x|3");
    // An element that is not a number becomes 0 and is reported, while its neighbours keep their
    // values and places.
    EXPECT_EQ(PreferencesExtension::GetIntArray("bad"), (std::vector<int>{1, 0, 3}));
    EXPECT_FALSE(errors.empty());
}

TEST_F(StorageFixture, StringArrays) {
    EXPECT_TRUE(PreferencesExtension::SetStringArray("s", {"a", "", "c"}));
    // The separator is a line break unless another is given. The empty middle entry shows up as
    // two breaks in a row, so reading gives three entries again.
    EXPECT_EQ(engine::Preferences::GetString("s"), "a\n\nc");
    EXPECT_EQ(PreferencesExtension::GetStringArray("s"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(PreferencesExtension::SetStringArray("t", ";;", {"x", "y"}));
    EXPECT_EQ(PreferencesExtension::GetStringArray("t", ";;"), (std::vector<std::string>{"x", "y"}));
    // An empty string array is refused and leaves no key behind, unlike an empty int array, so the
    // read below falls back to three defaults.
    EXPECT_FALSE(PreferencesExtension::SetStringArray("u", {}));
    EXPECT_FALSE(engine::Preferences::HasKey("u"));
    EXPECT_EQ(PreferencesExtension::GetStringArray("u", "d", 3), (std::vector<std::string>(3, "d")));
    engine::Preferences::SetString("empty", "");
    EXPECT_TRUE(PreferencesExtension::GetStringArray("empty", ",", "d", 3).empty());
}
