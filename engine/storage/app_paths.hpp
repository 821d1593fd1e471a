#pragma once
// Where the game keeps what it writes: the application data directory
// ($XDG_DATA_HOME/hexpop, else ~/.local/share/hexpop), overridable (--data-dir).
#include <filesystem>

namespace engine {

class AppPaths {
public:
    // The directory, created on first use.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
