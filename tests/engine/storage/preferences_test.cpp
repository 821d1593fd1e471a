/*
 * Exercises the preferences store through its static interface, against real files in a temporary
 * directory. Values are set, Reload drops what is held in memory, and the next access loads the
 * file again, which shows what truly reached the disk. Other tests put a damaged or unreadable
 * file in place first and listen to the log while the load happens. The data directory, the log
 * settings and the save failure flag belong to the whole process, so tests that change them must
 * put them back.
 */
#include "engine/storage/preferences.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/store_file.hpp"
#include "tests/engine/storage/temp_dir.hpp"
#include "tests/support/hostile_store.hpp"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {
class PreferencesTest : public ::testing::Test {
protected:
    // The directory is set before the reload, so that the first access of the test loads from its
    // own empty directory and not from the one before.
    void SetUp() override {
        engine::AppPaths::SetDataDir(dir.path());
        Preferences::Reload();
    }
    // Runs before the members are destroyed, so the directory still exists while the store forgets
    // its values.
    void TearDown() override { Preferences::Reload(); }
    TempDir dir;
};
}  // namespace

TEST_F(PreferencesTest, ValuesSurviveAReloadWithTheirKinds) {
    EXPECT_TRUE(Preferences::SetInt("first_game", 1));
    EXPECT_TRUE(Preferences::SetFloat("volume", 0.25f));
    EXPECT_TRUE(Preferences::SetString("name", "ünï \"q\"\n"));
    EXPECT_TRUE(Preferences::SetFloat("whole", 2.0f));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("first_game"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "ünï \"q\"\n");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("whole"), 2.0f);
    // 2.0 stays a float on disk, so it does not start reading as an int.
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
}

TEST_F(PreferencesTest, MissingOrOtherKindReadsTheDefault) {
    Preferences::SetString("s", "text");
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetInt("s", 7), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
    Preferences::SetInt("i", 3);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    // Kinds widen one way only: an int reads as a float, but a stored float does not read as an
    // int.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("i"), 3.0f);
    // Numbers the asked type cannot hold read as the default, never wrapped or overflowed.
    std::ofstream(Preferences::FilePath()) << R"({"big": 10000000000, "huge": 1e300, "top": 18446744073709551615})";
    // Without this the values already in memory would answer and the file written by hand would go
    // unread.
    Preferences::Reload();
    // Cut to 32 bits, 10000000000 would read as 1410065408, and the "top" value as -1.
    EXPECT_EQ(Preferences::GetInt("big", 7), 7);
    EXPECT_EQ(Preferences::GetInt("top", 7), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("huge", 1.5f), 1.5f);
}

TEST_F(PreferencesTest, HasKeyDeleteKeyDeleteAllReachTheFile) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::DeleteKey("a"));
    // Reloading before each check proves that the deletion was written, not just made in memory.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    EXPECT_TRUE(Preferences::DeleteAll());
    Preferences::Reload();
    EXPECT_TRUE(Preferences::Keys().empty());
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideLoggedAndNotOverwritten) {
    // Truncated, and nested so deeply that writing it back would overflow the stack.
    for (const std::string& bad : {std::string("{\"first_game\": 1, \"XS7\""),
                                   "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"}) {
        SCOPED_TRACE(bad.substr(0, 20));
        // Clears the copy kept in the previous round, so that the count below is 1 in each round.
        for (auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        // Only forgets the old values; the load waits for the next access, by which time the bad
        // file and the listener are in place.
        Preferences::Reload();
        std::ofstream(Preferences::FilePath()) << bad;
        std::vector<std::string> errors;
        int token = engine::Log::AddListener([&](std::string_view t, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error) errors.emplace_back(t);
        });
        bool echo = engine::Log::Echo();
        engine::Log::SetEcho(false);
        // This first access loads the file, which moves it aside, logs one error and leaves an
        // empty store, hence the default 0.
        EXPECT_EQ(Preferences::GetInt("first_game"), 0);
        engine::Log::SetEcho(echo);
        engine::Log::RemoveListener(token);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("preferences"), std::string::npos);

        // Saving is allowed after damage, because the bad content now lives under another name.
        EXPECT_TRUE(Preferences::SetInt("first_game", 1));
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir.path())) {
            if (e.path().filename().string().rfind("preferences.json.corrupt-", 0) == 0) {
                ++kept;
                EXPECT_EQ(engine::AtomicFile::Read(e.path()).value(), bad);
            }
        }
        EXPECT_EQ(kept, 1);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("first_game"), 1);
    }
}

TEST_F(PreferencesTest, ChangingTheDataDirectoryReadsThatDirectorysStore) {
    Preferences::SetInt("k", 1);
    TempDir other;
    engine::AppPaths::SetDataDir(other.path());
    // No Reload here: the store has to notice the changed directory by itself.
    EXPECT_FALSE(Preferences::HasKey("k"));
    // Switched back before `other` is destroyed, so the store does not point into a removed
    // directory.
    engine::AppPaths::SetDataDir(dir.path());
    EXPECT_EQ(Preferences::GetInt("k"), 1);
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
    engine::Log::SetEcho(false);
    // JSON has no infinity, and nlohmann's writer would put null in its place, so the value could
    // not be read back.
    EXPECT_FALSE(Preferences::SetFloat("f", std::numeric_limits<float>::infinity()));
    engine::Log::SetEcho(true);
    EXPECT_FALSE(Preferences::HasKey("f"));
}

// A preferences file that is there but cannot be read is never replaced: the
// values set live in memory only, the load says so once, and the refused
// save shows in the exit status.
TEST_F(PreferencesTest, UnreadableFileIsNeverSavedOver) {
    for (const HostileStore& h : HostileStores()) {
        SCOPED_TRACE(h.name);
        // Failures are remembered across stores, so without this a later round could pass on the
        // flag of an earlier one.
        engine::StoreFile::ResetSaveFailures();
        TempDir own;
        engine::AppPaths::SetDataDir(own.path() / "data");
        fs::create_directories(own.path() / "data");
        h.make(Preferences::FilePath());
        Preferences::Reload();
        std::vector<std::string> errors;
        int token = engine::Log::AddListener([&](std::string_view t, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error) errors.emplace_back(t);
        });
        bool echo = engine::Log::Echo();
        engine::Log::SetEcho(false);
        // False means not saved, yet the value is kept in memory: the second call replaces 1 with
        // 2, and 2 is what GetInt returns.
        EXPECT_FALSE(Preferences::SetInt("first_game", 1));
        EXPECT_FALSE(Preferences::SetInt("first_game", 2));
        EXPECT_EQ(Preferences::GetInt("first_game"), 2);
        engine::Log::SetEcho(echo);
        engine::Log::RemoveListener(token);
        // Two refused saves but one message, since it comes from the single load and not from each
        // save.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
        EXPECT_TRUE(h.intact(Preferences::FilePath()));
        EXPECT_TRUE(engine::StoreFile::AnySaveFailed());
    }
    // The flag and the pending notice would otherwise carry over into later tests.
    engine::StoreFile::ResetSaveFailures();
    engine::StoreFile::TakeUnreadableNotice();
    // Each round's directory is gone by now, so the store goes back to the fixture's.
    engine::AppPaths::SetDataDir(dir.path());
}
