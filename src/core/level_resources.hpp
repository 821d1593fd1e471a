#pragma once
// Read-only data files of the board-and-levels subsystem (tile catalogue, level
// table, board assets), looked up by resource path under a list of root
// directories. This is the single place that turns a resource path into bytes,
// so it can be pointed at the engine's resource loader once that exists.
//
// A resource path has no extension ("level/level_1_1"); each caller names the
// extension its files carry on disk (".json" for the board assets, none for
// the binary table). Roots are searched in order and the first hit wins.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Thrown for a data file that exists but cannot be used (bad syntax, truncated
// table, unknown ids). The message names the file and, where it helps, the
// position in it.
class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelResources {
public:
    // Replaces the search roots. Until this is called the roots are the
    // source asset directory and the generated-asset directory when the build
    // defines them (HEXPOP_DEFAULT_ASSETS, HEXPOP_DEFAULT_GEN_ASSETS).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    // The file that holds `resourcePath` + `extension` under the first root
    // that has it; nullopt when no root has it.
    static std::optional<std::filesystem::path> Find(std::string_view resourcePath, std::string_view extension);

    // Find, throwing LevelDataError listing the roots searched when no root
    // has the resource.
    static std::filesystem::path Locate(std::string_view resourcePath, std::string_view extension);

    // Whole contents of a file; throws LevelDataError naming the file when it
    // cannot be opened or read.
    static std::vector<uint8_t> ReadFile(const std::filesystem::path& file);

    // ReadFile(Locate(...)).
    static std::vector<uint8_t> Read(std::string_view resourcePath, std::string_view extension);
};
