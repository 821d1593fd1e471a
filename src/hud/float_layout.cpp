/*
 * Finds a free rectangle for each floating text by trying a grid of offsets around the wanted
 * point, cheapest first, and remembers what it handed out. Place first drops stale reservations,
 * then tests candidates against the bounds and the remaining slots, and records the winner until
 * Release or a later Place removes it.
 */
#include "src/hud/float_layout.hpp"

#include <algorithm>
#include <cmath>

namespace {
// The search around the wanted point: columns of half a text's width, rows of
// one text's height, nearest first (a row counts as much as a column).
constexpr int kColumns = 4;
constexpr int kRows = 8;
}  // namespace

// The room grows upwards only: a 40 by 20 text centred at (0, 0) with rise 30 covers x -20 to 20
// and y -10 to 40.
engine::Rect FloatLayout::Cover(engine::Vec2 centre, engine::Vec2 size, float rise) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y + std::max(0.0f, rise)};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool FloatLayout::Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool FloatLayout::Free(const engine::Rect& r) const {
    return std::none_of(slots_.begin(), slots_.end(), [&r](const Slot& s) { return Overlap(s.rect, r); });
}

bool FloatLayout::Inside(const engine::Rect& r) const {
    if (bounds_.width <= 0 || bounds_.height <= 0) return true;
    return r.xMin() >= bounds_.xMin() && r.xMax() <= bounds_.xMax() && r.yMin() >= bounds_.yMin() &&
           r.yMax() <= bounds_.yMax();
}

engine::Vec2 FloatLayout::Place(engine::GameObject* owner, engine::Vec2 wanted, engine::Vec2 size, float rise) {
    // The owner's earlier slot goes first, or a text placed again would be pushed aside by its own
    // reservation.
    Release(owner);
    std::erase_if(slots_, [](const Slot& s) { return !s.owner || !s.owner->activeSelf(); });
    struct Offset {
        int col, row;
    };
    std::vector<Offset> offsets;
    for (int row = -kRows; row <= kRows; ++row)
        for (int col = -kColumns; col <= kColumns; ++col) offsets.push_back({col, row});
    std::stable_sort(offsets.begin(), offsets.end(), [](Offset a, Offset b) {
        // A row costs as much as two columns: (2, 0) and (0, 1) both cost 2, and the tie goes to
        // the higher row, (0, 1).
        const int da = std::abs(a.col) + 2 * std::abs(a.row), db = std::abs(b.col) + 2 * std::abs(b.row);
        if (da != db) return da < db;
        return a.row > b.row;  // rather above than below
    });
    // One step equals the height Cover reserves, so texts in neighbouring rows just touch.
    const float rowStep = size.y + rise;
    engine::Vec2 at = wanted;
    bool found = false;
    for (Offset o : offsets) {
        const engine::Vec2 c{wanted.x + static_cast<float>(o.col) * size.x / 2,
                             wanted.y + static_cast<float>(o.row) * rowStep};
        const engine::Rect r = Cover(c, size, rise);
        if (Inside(r) && Free(r)) {
            at = c;
            found = true;
            break;
        }
    }
    // This fallback ignores the bounds; the new text's lower edge ends up one unit over the
    // highest slot.
    if (!found) {  // crowded all round: above every reserved text
        float top = wanted.y;
        for (const Slot& s : slots_) top = std::max(top, s.rect.yMax());
        at = {wanted.x, top + size.y / 2 + 1};
    }
    slots_.push_back({owner, Cover(at, size, rise)});
    return at;
}

void FloatLayout::Release(const engine::GameObject* owner) {
    std::erase_if(slots_, [owner](const Slot& s) { return s.owner.Get() == owner; });
}
