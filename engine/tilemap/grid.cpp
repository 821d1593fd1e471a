/*
 * Cells map to points by multiplying with the column and row pitches, and points map back by
 * flooring for rectangles or by a nearest-centre search for hexagons. Both directions share the
 * same pitches and odd-row shift.
 */
#include "engine/tilemap/grid.hpp"

#include <cmath>

namespace engine {

float Grid::rowPitch() const {
    if (rowSpacing > 0) return rowSpacing;
    float h = cellSize.y + cellGap.y;
    return cellLayout == CellLayout::Hexagon ? 0.75f * h : h;
}

Vec3 Grid::CellToLocal(Vec3Int cell) const {
    float px = columnPitch(), py = rowPitch();
    float shift = cellLayout == CellLayout::Hexagon && IsOddRow(cell.y) ? oddRowOffset : 0.0f;
    return {(static_cast<float>(cell.x) + shift) * px, static_cast<float>(cell.y) * py,
            static_cast<float>(cell.z) * cellSize.z};
}

Vec3 Grid::CellCenterLocal(Vec3Int cell) const {
    Vec3 p = CellToLocal(cell);
    if (cellLayout == CellLayout::Rectangle) {
        p.x += 0.5f * columnPitch();
        p.y += 0.5f * rowPitch();
    }
    return p;
}

Vec3Int Grid::LocalToCell(Vec3 local) const {
    float px = columnPitch(), py = rowPitch();
    // Written as negated comparisons so that a NaN pitch is caught along with zero and negative
    // ones, before the divisions below.
    if (!(px > 0) || !(py > 0)) return {};
    int z = cellSize.z != 0 ? static_cast<int>(std::lround(local.z / cellSize.z)) : 0;
    if (cellLayout == CellLayout::Rectangle)
        return {static_cast<int>(std::floor(local.x / px)), static_cast<int>(std::floor(local.y / py)), z};
    // The nearest centre lies in the nearest row or one of its two neighbours.
    int r0 = static_cast<int>(std::lround(local.y / py));
    Vec3Int best{};
    float bestD = INFINITY;
    // With pitches 1 and 0.75, the point (0, 0.45) rounds to row 1, whose nearest centre has
    // squared distance 0.34; row 0 gives 0.2025 and wins.
    for (int r : {r0, r0 - 1, r0 + 1}) {
        float shift = IsOddRow(r) ? oddRowOffset : 0.0f;
        int c = static_cast<int>(std::lround(local.x / px - shift));
        float dx = local.x - (static_cast<float>(c) + shift) * px;
        float dy = local.y - static_cast<float>(r) * py;
        float d = dx * dx + dy * dy;
        if (d < bestD) {
            bestD = d;
            best = {c, r, z};
        }
    }
    return best;
}

}  // namespace engine
