#pragma once
// The game's data tables, built from a loader that maps a table name to the
// bytes of its file. The game has one table, "game_tblevel".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/core/tb_level.hpp"

class Tables {
public:
    // The bytes of one table file and the name of the file they came from
    // (used in error messages).
    struct TableFile {
        std::vector<uint8_t> bytes;
        std::string source;
    };
    using Loader = std::function<TableFile(const std::string& tableName)>;
    static constexpr const char* kLevelTableName = "game_tblevel";

    // Loads every table now; throws LevelDataError from the loader or the decoding.
    explicit Tables(const Loader& loader);

    const ::TbLevel& TbLevel() const { return *tbLevel_; }

private:
    std::unique_ptr<::TbLevel> tbLevel_;
};
