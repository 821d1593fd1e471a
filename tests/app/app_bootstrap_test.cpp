#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/runtime.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/core/level_resources.hpp"

namespace fs = std::filesystem;

// An --assets directory must reach every reader of data files: the engine's
// resources and the level data (tile catalogue, level table, boards) alike.
TEST(AppBootstrapTest, AssetsOverrideIsSearchedFirstByEveryDataReader) {
    const fs::path dir = fs::temp_directory_path() / ("hexpop-boot-" + std::to_string(::getpid()));
    fs::create_directories(dir / "mods");
    const auto levelRoots = LevelResources::Roots();
    {
        engine::Runtime rt;
        AppOptions options;
        options.assetsOverride = dir / "mods";
        options.dataDir = dir / "data";
        AppBootstrap::Install(options);
        ASSERT_FALSE(LevelResources::Roots().empty());
        EXPECT_EQ(LevelResources::Roots().front(), dir / "mods");
        EXPECT_EQ(LevelResources::Roots(), engine::Resources::Roots());
        // The shipped level data is still found behind the override.
        EXPECT_TRUE(LevelResources::Find("tile_asset/0.tile_center", ".json"));
        rt.Frame(1.0 / 60);
    }
    LevelResources::SetRoots(levelRoots);
    engine::Resources::SetRoots({});
    std::error_code ec;
    fs::remove_all(dir, ec);
}
