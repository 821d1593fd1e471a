/*
 * Turns resource paths into file contents by trying each root directory in order. Read chains
 * Locate and ReadFile, Locate wraps Find and turns a miss into an error, and all lookups share the
 * one list behind RootList.
 */
#include "src/core/level_resources.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace {
std::vector<std::filesystem::path> DefaultRoots() {
    std::vector<std::filesystem::path> roots;
#ifdef HEXPOP_DEFAULT_ASSETS
    // Added first, so a file here wins over one of the same path in the generated assets.
    roots.emplace_back(HEXPOP_DEFAULT_ASSETS);
#endif
#ifdef HEXPOP_DEFAULT_GEN_ASSETS
    roots.emplace_back(HEXPOP_DEFAULT_GEN_ASSETS);
#endif
    return roots;
}

std::vector<std::filesystem::path>& RootList() {
    // Built on the first call, so lookups work even during static initialisation of other files.
    // SetRoots replaces the contents in place, which changes what references from Roots() see.
    static std::vector<std::filesystem::path> roots = DefaultRoots();
    return roots;
}
}  // namespace

void LevelResources::SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }

const std::vector<std::filesystem::path>& LevelResources::Roots() { return RootList(); }

std::optional<std::filesystem::path> LevelResources::Find(std::string_view resourcePath, std::string_view extension) {
    std::string rel = std::string(resourcePath) + std::string(extension);
    for (const auto& root : RootList()) {
        std::filesystem::path p = root / std::filesystem::path(rel);
        // With an error code, a root that cannot be examined counts as a miss and the search goes
        // on instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::vector<uint8_t> LevelResources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelDataError(fmt::format("{}: cannot open file", file.string()));
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, not an error.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw LevelDataError(fmt::format("{}: read error", file.string()));
    return bytes;
}

std::filesystem::path LevelResources::Locate(std::string_view resourcePath, std::string_view extension) {
    auto file = Find(resourcePath, extension);
    if (!file) {
        std::string searched;
        for (const auto& r : RootList()) {
            if (!searched.empty()) searched += ", ";
            searched += r.string();
        }
        throw LevelDataError(fmt::format("resource \"{}{}\" not found (searched: {})", resourcePath, extension,
                                         searched.empty() ? "no roots set" : searched));
    }
    return *file;
}

std::vector<uint8_t> LevelResources::Read(std::string_view resourcePath, std::string_view extension) {
    return ReadFile(Locate(resourcePath, extension));
}
