// Board neighbourhoods of Tools; the meta-game helpers are in src/meta/tools.cpp.
#include "src/core/tools.hpp"

#include <algorithm>

std::array<engine::Vec3Int, 6> Tools::Neighbors(engine::Vec3Int point, int oy) {
    // Testing the lowest bit works for negative rows as well: -3 & 1 is 1, while -3 % 2 would be
    // -1.
    const auto& table = ((oy + point.y) & 1) != 0 ? d_single : d_double;
    std::array<engine::Vec3Int, 6> out;
    for (size_t i = 0; i < table.size(); ++i) out[i] = point + table[i];
    return out;
}

std::vector<engine::Vec3Int> Tools::AllNeighbors(engine::Vec3Int point, int radis) {
    std::vector<engine::Vec3Int> all{point};
    size_t ringBegin = 0;
    for (int r = 0; r < radis; ++r) {
        // The end is fixed before the loop appends, so cells found now wait for the next round.
        size_t ringEnd = all.size();
        for (size_t i = ringBegin; i < ringEnd; ++i)
            for (const engine::Vec3Int& n : Neighbors(all[i]))
                if (std::find(all.begin(), all.end(), n) == all.end()) all.push_back(n);
        ringBegin = ringEnd;
    }
    return all;
}
