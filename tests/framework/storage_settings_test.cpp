/*
 * Checks that settings survive restarts and that damaged or unreadable files never cost the player
 * data. The tests build a SettingComponent on a game object, which loads its file from the data
 * directory, then change values and save them directly, by pausing, by quitting or by destroying
 * the object. Restart chains a destruction and a fresh load, so what it reads back has been
 * through the file. Problems are expected as entries in the fixture's errors list, not as
 * exceptions.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/store_file.hpp"
#include "src/framework/setting_component.hpp"
#include "tests/engine/runtime_test_access.hpp"
#include "tests/framework/storage_fixture.hpp"
#include "tests/support/hostile_store.hpp"

namespace fs = std::filesystem;

namespace {

// Sample object for the typed accessors. The JSON library finds to_json and from_json by
// argument-dependent lookup, so they must stay in the same namespace as this type.
struct Record {
    std::string name;
    int level = 0;
    std::vector<int> stars;
};
void to_json(nlohmann::json& j, const Record& r) { j = {{"name", r.name}, {"level", r.level}, {"stars", r.stars}}; }
// at() throws when a key is missing, so incomplete JSON is rejected instead of giving a
// half-filled record.
void from_json(const nlohmann::json& j, Record& r) {
    r.name = j.at("name").get<std::string>();
    r.level = j.at("level").get<int>();
    r.stars = j.at("stars").get<std::vector<int>>();
}

class SettingsTest : public StorageFixture {
protected:
    // The file is loaded while the component is being added, so a test that needs a prepared file
    // writes it first. The game object owns the component; the returned pointer is dead once that
    // object is destroyed.
    SettingComponent* NewStore() {
        auto* go = engine::GameObject::Create("GameFramework");
        return go->AddComponent<SettingComponent>();
    }
    // Takes the pointer by reference because the old store is gone afterwards. Destroying it also
    // saves unsaved changes, so the new store sees them even without an earlier Save.
    void Restart(SettingComponent*& store) {
        engine::GameObject* go = store->gameObject();
        engine::RuntimeTestAccess::DestroyImmediate(go);
        store = NewStore();
    }
    // The names end in a timestamp that a test cannot predict, so files are matched by their
    // prefix.
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }
};

}  // namespace

TEST_F(SettingsTest, EveryKindSurvivesARestart) {
    SettingComponent* s = NewStore();
    s->SetBool("Upgrade_Data", true);
    s->SetInt("count", -3);
    s->SetFloat("volume", 0.75f);
    s->SetString("user_data", "{\"level\":3}");
    s->SetObject("record", Record{"p", 4, {1, 2, 3}});
    ASSERT_TRUE(s->Save());
    Restart(s);
    EXPECT_TRUE(s->GetBool("Upgrade_Data"));
    EXPECT_EQ(s->GetInt("count"), -3);
    EXPECT_FLOAT_EQ(s->GetFloat("volume"), 0.75f);
    EXPECT_EQ(s->GetString("user_data"), "{\"level\":3}");
    auto r = s->GetObject<Record>("record");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 4);
    EXPECT_EQ(r->stars, (std::vector<int>{1, 2, 3}));
    // Missing names and other kinds read as the defaults.
    EXPECT_FALSE(s->GetBool("missing"));
    // The value is a string, so the caller's default comes back; true is passed because false
    // could not be told from a plain failed read.
    EXPECT_TRUE(s->GetBool("user_data", true));
    EXPECT_EQ(s->GetString("count", "d"), "d");
    EXPECT_FALSE(s->GetObject<Record>("missing"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, AnObjectOfTheWrongShapeIsReportedAndKept) {
    SettingComponent* s = NewStore();
    // Only "name" is present, so from_json throws at "level". The store has to turn that into an
    // empty result and an error naming the key, with the raw JSON still stored.
    s->SetObjectJson("record", nlohmann::json{{"name", "p"}});
    EXPECT_FALSE(s->GetObject<Record>("record"));
    EXPECT_TRUE(AnyErrorContains("record"));
    EXPECT_TRUE(s->GetObjectJson("record"));
}

TEST_F(SettingsTest, NothingReachesTheFileUntilSavedThenPauseAndQuitSave) {
    SettingComponent* s = NewStore();
    const fs::path file = s->FilePath();
    s->SetString("user_data", "a");
    EXPECT_FALSE(fs::exists(file));
    rt().SetPaused(false);  // a resume writes nothing
    EXPECT_FALSE(fs::exists(file));
    rt().SetPaused(true);
    ASSERT_TRUE(fs::exists(file));
    // The blank after the colon belongs to the library's indented output; compact output would
    // have none and this search would miss.
    EXPECT_NE(engine::AtomicFile::Read(file)->find("\"user_data\": \"a\""), std::string::npos);
    s->SetString("user_data", "b");
    rt().Quit();
    EXPECT_NE(engine::AtomicFile::Read(file)->find("\"user_data\": \"b\""), std::string::npos);
}

TEST_F(SettingsTest, PauseAfterTheStoreIsGoneDoesNothing) {
    SettingComponent* s = NewStore();
    s->SetString("k", "v");
    // The pause and quit that follow must no longer reach the destroyed component.
    engine::RuntimeTestAccess::DestroyImmediate(s->gameObject());  // shutdown saves what changed
    EXPECT_TRUE(fs::exists(dataDir() / SettingComponent::kFileName));
    rt().SetPaused(true);
    rt().Quit();
    EXPECT_TRUE(errors.empty());
}

// A settings file that cannot be read does not stop the game: it is kept
// aside with a timestamped name, reported, the store starts empty, and later
// saves never touch the kept file.
TEST_F(SettingsTest, CorruptFileAtStartUpIsKeptAsideAndTheStoreStartsEmpty) {
    // Cut off in the middle of the inner string, as after an interrupted write, so neither the
    // string nor the outer object is closed.
    const std::string bad = "{\"user_data\": \"{\\\"level\\\": 12";
    fs::create_directories(dataDir());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store loads it.
    std::ofstream(dataDir() / SettingComponent::kFileName) << bad;

    SettingComponent* s = NewStore();
    EXPECT_EQ(s->Count(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("[Zel] ", 0), 0u) << "reported through ZelDebug: " << errors[0];
    EXPECT_NE(errors[0].find("kept it as"), std::string::npos);
    auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(engine::AtomicFile::Read(kept[0]).value(), bad);

    s->SetString("user_data", "new");
    ASSERT_TRUE(s->Save());
    // A second save shows that saving does not set aside another copy or replace the kept one.
    ASSERT_TRUE(s->Save());
    kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(engine::AtomicFile::Read(kept[0]).value(), bad);
    Restart(s);
    EXPECT_EQ(s->GetString("user_data"), "new");
}

// A settings file that is there but cannot be read (a permission, an I/O
// error, anything but a bounded regular file) may still hold the player's
// progress: it is left exactly as it is, said once, and nothing is saved over
// it, not by Save, not at shutdown.
TEST_F(SettingsTest, UnreadableFileIsLeftAloneAndNeverSavedOver) {
    for (const HostileStore& h : HostileStores()) {
        SCOPED_TRACE(h.name);
        // The failure flag is static; without a reset, one case's failure would satisfy the
        // AnySaveFailed check of the next.
        engine::StoreFile::ResetSaveFailures();
        errors.clear();
        // Each case gets its own directory, so leftovers of an earlier one cannot disturb the
        // listing below.
        const fs::path data = dataDir() / h.name;
        engine::AppPaths::SetDataDir(data / "data");
        fs::create_directories(data / "data");
        const fs::path file = data / "data" / SettingComponent::kFileName;
        h.make(file);
        SettingComponent* s = NewStore();
        s->SetString("user_data", "this run's");
        EXPECT_FALSE(s->Save());
        engine::RuntimeTestAccess::DestroyImmediate(s->gameObject());  // the shutdown save
        // Load, Save and the shutdown save all meet the same bad file, yet one error is allowed in
        // total.
        ASSERT_EQ(errors.size(), 1u) << errors.back();
        EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
        EXPECT_TRUE(h.intact(file));
        std::vector<fs::path> listing;
        for (auto& e : fs::directory_iterator(data / "data")) listing.push_back(e.path().filename());
        // Exactly one entry: no temporary file and no set-aside copy may appear beside the
        // original.
        EXPECT_EQ(listing, std::vector<fs::path>{SettingComponent::kFileName});
        EXPECT_TRUE(engine::StoreFile::AnySaveFailed());
    }
    engine::StoreFile::ResetSaveFailures();
}

// A file nested so deeply that writing it back would overflow the stack is
// refused at load like any unreadable file, so the saves of the run work.
TEST_F(SettingsTest, FileNestedTooDeeplyIsKeptAsideAndSavingStillWorks) {
    // The brackets balance, so this is valid JSON and only its depth of more than 100000 levels
    // can cause the refusal.
    const std::string deep = "{\"user_data\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    fs::create_directories(dataDir());
    std::ofstream(dataDir() / SettingComponent::kFileName) << deep;
    SettingComponent* s = NewStore();
    EXPECT_EQ(s->Count(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper"), std::string::npos) << errors[0];
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(engine::AtomicFile::Read(KeptFiles()[0]).value(), deep);
    s->SetBool("Upgrade_Data", true);
    EXPECT_TRUE(s->Save());
}

TEST_F(SettingsTest, NumbersTheAskedTypeCannotHoldReadAsTheDefault) {
    fs::create_directories(dataDir());
    std::ofstream(dataDir() / SettingComponent::kFileName) << R"({"big": 10000000000, "huge": 1e300, "whole": 4.0})";
    SettingComponent* s = NewStore();
    // 10000000000 is above the 32-bit limit of 2147483647, and 1e300 is above the float limit of
    // about 3.4e38. "whole" would fit, but it is stored as a floating-point number, so GetInt
    // returns 3 and not 4, while GetFloat reads it.
    EXPECT_EQ(s->GetInt("big", 3), 3);
    EXPECT_EQ(s->GetInt("whole", 3), 3);
    EXPECT_FLOAT_EQ(s->GetFloat("huge", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(s->GetFloat("whole"), 4.0f);
}

TEST_F(SettingsTest, RemovingValues) {
    SettingComponent* s = NewStore();
    s->SetInt("a", 1);
    s->SetInt("b", 2);
    s->RemoveSetting("a");
    EXPECT_FALSE(s->HasSetting("a"));
    EXPECT_EQ(s->GetAllSettingNames(), std::vector<std::string>{"b"});
    s->RemoveAllSettings();
    s->Save();
    // Loading again proves that the removal reached the file and not just memory.
    Restart(s);
    EXPECT_EQ(s->Count(), 0);
}
