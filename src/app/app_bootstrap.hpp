#pragma once
// Puts the application together: resource roots, the persistent framework
// object with the entry and its components, and the scenes.
#include <filesystem>
#include <string>
#include <vector>

#include "src/framework/game_entry_base.hpp"

struct AppOptions {
    std::filesystem::path assetsOverride;  // searched before the shipped assets
    std::filesystem::path dataDir;         // empty: the default application data directory
    uint64_t seed = 1;
    std::string firstScene = "0.start";
};

class AppBootstrap {
public:
    // Sets resource roots, seeds the random source, registers the scenes and
    // loads the first one. Needs a current engine::Runtime. False, with no
    // scene loaded, when the first scene is not one of SceneNames().
    static bool Install(const AppOptions& options);
    static std::vector<std::string> SceneNames();
    // The persistent object carrying GameEntry and every framework component.
    static void CreateFrameworkObject();
    // Where resources are searched: the override, then the shipped and the
    // generated data (installed beside the program, or in the source tree).
    static std::vector<std::filesystem::path> AssetRoots(const std::filesystem::path& assetsOverride);
    static constexpr const char* kStartScene = GameEntryBase::kStartScene;
};
