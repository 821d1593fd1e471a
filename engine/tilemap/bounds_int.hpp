#pragma once
// Axis-aligned box of integer cells: `position` is the minimum corner and
// `size` the extent, so the box holds x in [position.x, position.x + size.x).
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct BoundsInt {
    Vec3Int position;
    Vec3Int size;

    int xMin() const { return position.x; }
    int yMin() const { return position.y; }
    int zMin() const { return position.z; }
    int xMax() const { return position.x + size.x; }  // exclusive
    int yMax() const { return position.y + size.y; }
    int zMax() const { return position.z + size.z; }
    bool empty() const { return size.x <= 0 || size.y <= 0 || size.z <= 0; }
    bool Contains(Vec3Int c) const {
        return c.x >= xMin() && c.x < xMax() && c.y >= yMin() && c.y < yMax() && c.z >= zMin() && c.z < zMax();
    }
    // Grows the box to hold `c` (an empty box becomes the single cell).
    void Encapsulate(Vec3Int c);
    // Every cell of the box, x fastest, then y, then z.
    std::vector<Vec3Int> allPositionsWithin() const;
    bool operator==(const BoundsInt&) const = default;
};

inline void BoundsInt::Encapsulate(Vec3Int c) {
    if (empty()) {
        position = c;
        size = {1, 1, 1};
        return;
    }
    Vec3Int lo{std::min(position.x, c.x), std::min(position.y, c.y), std::min(position.z, c.z)};
    Vec3Int hi{std::max(xMax(), c.x + 1), std::max(yMax(), c.y + 1), std::max(zMax(), c.z + 1)};
    position = lo;
    size = hi - lo;
}

inline std::vector<Vec3Int> BoundsInt::allPositionsWithin() const {
    std::vector<Vec3Int> out;
    if (empty()) return out;
    out.reserve(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * static_cast<size_t>(size.z));
    for (int z = zMin(); z < zMax(); ++z)
        for (int y = yMin(); y < yMax(); ++y)
            for (int x = xMin(); x < xMax(); ++x) out.push_back({x, y, z});
    return out;
}

}  // namespace engine
