/*
 * Settles the data directory on first use: DataDir falls back to the default unless SetDataDir has
 * stored a path before, and both work on one static path.
 */
#include "engine/storage/app_paths.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {

namespace {
std::filesystem::path& Current() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

std::filesystem::path AppPaths::DefaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hexpop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hexpop";
    return std::filesystem::current_path() / "hexpop-data";
}

const std::filesystem::path& AppPaths::DataDir() {
    auto& p = Current();
    if (p.empty()) SetDataDir(DefaultDataDir());
    // p refers to the static that SetDataDir assigns, so it holds the new path by now.
    return p;
}

void AppPaths::SetDataDir(std::filesystem::path dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data directory " + dir.string() + ": " + ec.message());
    Current() = std::move(dir);
}

}  // namespace engine
