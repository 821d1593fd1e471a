#pragma once
// Reading and writing board assets. On disk a board asset is JSON:
//   { "map_data":     [ {"id": 1, "pos": [-5, 10, 0]}, ... ],
//     "zuanshi_data": [ {"id": 19, "pos": [0, 9, 0]}, ... ] }
// with one item per line as written by ToJson. "pos" may omit z (then 0).
#include <filesystem>
#include <string>
#include <string_view>

#include "src/core/level_data.hpp"

class BoardAsset {
public:
    static constexpr const char* kFileExtension = ".json";

    // Throws LevelDataError naming `source` and the offending item
    // ("map_data[3]") on bad syntax or shape; ids are not checked here.
    static Level_Data Parse(std::string_view json, std::string_view source);
    static Level_Data LoadFile(const std::filesystem::path& file);
    // Loads "level/level_{0}_{1}" (the resource path) from the resource roots.
    static Level_Data Load(std::string_view resourcePath);

    static std::string ToJson(const Level_Data& data);
};
