#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/storage/store_file.hpp"
#include "tests/engine/storage/temp_dir.hpp"

using engine::StoreFile;
namespace fs = std::filesystem;

// The program's exit status reads this flag: it must follow the last save of
// each file, and count a refusal to save as a failure.
TEST(SaveFailure, FollowsTheLastSaveOfEachFileAndCountsARefusal) {
    engine::Log::SetEcho(false);
    StoreFile::ResetSaveFailures();
    TempDir dir;
    const fs::path blocker = dir.path() / "data";
    std::ofstream(blocker) << "a file where the data directory should be";
    const fs::path file = blocker / "settings.json";
    const nlohmann::json values = {{"a", 1}};
    int errors = 0;
    auto sink = [&](std::string_view) { ++errors; };

    EXPECT_TRUE(StoreFile::Save(dir.path() / "other.json", values, "other", sink));
    EXPECT_FALSE(StoreFile::AnySaveFailed());
    EXPECT_FALSE(StoreFile::Save(file, values, "settings", sink));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(StoreFile::AnySaveFailed());
    fs::remove(blocker);
    fs::create_directories(blocker);
    EXPECT_TRUE(StoreFile::Save(file, values, "settings", sink));  // the same store saved after all
    EXPECT_FALSE(StoreFile::AnySaveFailed());
    StoreFile::NoteSaveRefused(dir.path() / "unreadable.json");
    EXPECT_TRUE(StoreFile::AnySaveFailed());
    StoreFile::ResetSaveFailures();
    engine::Log::SetEcho(true);
}
