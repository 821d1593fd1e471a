#pragma once
// The loaded level table: rows in file order and by Id.
//
// File layout: a compact row count, then that many rows (Level::Read); no
// header, magic or checksum, and nothing is read after the last row. A load
// either succeeds whole or throws LevelDataError (truncated field, duplicate
// Id), so a half-read table never exists.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/core/level.hpp"

class TbLevel {
public:
    // Rows are shared so that holders (the level controller's mapEntity, the
    // shooter) keep a valid row even if the table is released meanwhile.
    using Row = std::shared_ptr<const Level>;

    // Decodes a whole table; `source` names the file in error messages.
    TbLevel(std::span<const uint8_t> bytes, const std::string& source);
    explicit TbLevel(const std::vector<Level>& rows);

    // The row with this Id; throws LevelDataError when the table lacks it.
    const Level& Get(int32_t key) const;
    const Level& operator[](int32_t key) const { return Get(key); }
    // The row or null.
    Row GetOrDefault(int32_t key) const;

    const std::unordered_map<int32_t, Row>& DataMap() const { return dataMap_; }
    const std::vector<Row>& DataList() const { return dataList_; }

    // The file form of `rows`, readable by the constructor above.
    static std::vector<uint8_t> Serialize(const std::vector<Level>& rows);

private:
    void Add(Level row, const std::string& source, size_t offset);

    std::unordered_map<int32_t, Row> dataMap_;
    std::vector<Row> dataList_;
};
