/*
 * Builds the level table from file bytes or from ready rows, and turns rows back into bytes. Both
 * constructors pass each row through Add, which puts the same shared object into the map and the
 * list. Get and GetOrDefault search the map and differ only in how they report a missing id.
 */
#include "src/core/tb_level.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "src/core/level_byte_reader.hpp"
#include "src/core/level_byte_writer.hpp"
#include "src/core/level_resources.hpp"

TbLevel::TbLevel(std::span<const uint8_t> bytes, const std::string& source) {
    LevelByteReader in(bytes, source);
    const uint32_t count = in.ReadCompactUint();
    // A row takes at least 12 bytes, so a bogus count cannot reserve more than
    // the file could hold; the reads themselves report the truncation.
    dataList_.reserve(std::min<size_t>(count, in.Remaining() / 12));
    for (uint32_t i = 0; i < count; ++i) {
        // Taken before the read, so a duplicate is reported at the byte where its row starts.
        const size_t offset = in.Position();
        Add(Level::Read(in), source, offset);
    }
}

TbLevel::TbLevel(const std::vector<Level>& rows) {
    for (const Level& r : rows) Add(r, "rows", 0);
}

void TbLevel::Add(Level row, const std::string& source, size_t offset) {
    auto shared = std::make_shared<const Level>(std::move(row));
    // emplace keeps the existing row and returns false for a repeated id. The throw leaves the
    // constructor, so no table object results.
    if (!dataMap_.emplace(shared->Id, shared).second)
        throw LevelDataError(
            fmt::format("{}: duplicate level id {} in the row at byte offset {}", source, shared->Id, offset));
    dataList_.push_back(std::move(shared));
}

const Level& TbLevel::Get(int32_t key) const {
    auto it = dataMap_.find(key);
    if (it == dataMap_.end())
        throw LevelDataError(fmt::format("level table has no row with id {} ({} rows)", key, dataList_.size()));
    return *it->second;
}

TbLevel::Row TbLevel::GetOrDefault(int32_t key) const {
    auto it = dataMap_.find(key);
    return it == dataMap_.end() ? nullptr : it->second;
}

std::vector<uint8_t> TbLevel::Serialize(const std::vector<Level>& rows) {
    LevelByteWriter out;
    // The count goes first because the decoding constructor reads it before the rows.
    out.WriteCompactUint(static_cast<uint32_t>(rows.size()));
    for (const Level& r : rows) r.Write(out);
    return out.Take();
}
