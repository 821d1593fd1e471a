#pragma once
// Layout of the cells of the tilemaps under this object. Cells are integer
// (x column, y row, z) triples; rows grow upward (+y) and columns to the right.
//
// Hexagon layout (rows of touching circles): cell (x, y) has its centre at
//     ( (x + oddRowOffset·[y odd]) · columnPitch,  y · rowPitch )
// where columnPitch = cellSize.x + cellGap.x and rowPitch = rowSpacing, or
// 0.75 · (cellSize.y + cellGap.y) when rowSpacing is 0 (a pointy-top hexagon of
// height cellSize.y). Odd rows, negative ones included (row -1 is odd), sit
// half a column to the right. A point belongs to the cell whose centre is
// nearest, so the cells are the hexagons around the centres.
//
// Rectangle layout: cell (x, y) spans [x, x+1) × [y, y+1) pitches; its
// CellToLocal point is the lower-left corner, its centre half a pitch in.
//
// The game's board uses the hexagon layout with columnPitch 0.99 and rowPitch
// 0.8573666 (0.99·√3/2: touching balls of diameter 0.99); those are scene data
// set on the grid, not constants of this class.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Grid : public Component {
public:
    enum class CellLayout { Rectangle, Hexagon };

    Vec3 cellSize{1.0f, 1.0f, 0.0f};
    Vec3 cellGap{0.0f, 0.0f, 0.0f};
    CellLayout cellLayout = CellLayout::Hexagon;
    float rowSpacing = 0.0f;    // world height of one row; 0 derives it from cellSize (see above)
    float oddRowOffset = 0.5f;  // shift of odd rows, in column pitches, to the right

    float columnPitch() const { return cellSize.x + cellGap.x; }
    float rowPitch() const;

    // Layout math in the grid's local space (no transforms involved).
    Vec3 CellToLocal(Vec3Int cell) const;  // hexagon: the centre; rectangle: the lower-left corner
    Vec3 CellCenterLocal(Vec3Int cell) const;
    Vec3Int LocalToCell(Vec3 local) const;

    static bool IsOddRow(int y) { return (y & 1) != 0; }
};

}  // namespace engine
