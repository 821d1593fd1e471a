// The level table file (luban/outputData/game_tblevel) through TbLevel and
// LevelByteReader, then what the game reads of each row: the colour and
// queue lists. A table that decodes must encode to the same rows.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/fuzz_support.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<Level> rows;
    try {
        TbLevel table(std::span<const uint8_t>(data, size), "fuzz");
        for (const TbLevel::Row& row : table.DataList()) rows.push_back(*row);
    } catch (const LevelDataError&) {
        return 0;  // refused with a message: what a bad file must get
    }
    for (const Level& row : rows) {
        (void)row.ToString();
        for (const std::string& list : {row.Colour, row.Queue})
            for (std::string_view entry : Level::SplitEntries(list)) (void)Level::ParseEntry(entry);
    }
    const std::vector<uint8_t> again = TbLevel::Serialize(rows);
    TbLevel reread(again, "re-encoded");
    if (reread.DataList().size() != rows.size()) std::abort();
    for (size_t i = 0; i < rows.size(); ++i)
        if (!(*reread.DataList()[i] == rows[i])) std::abort();
    return 0;
}
