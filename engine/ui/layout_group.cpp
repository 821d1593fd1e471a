/*
 * Measures and positions the children of row, column and grid groups. PreferredSize reports the
 * space a group wants, while Arrange divides the size its rectangle has now, so that size must be
 * settled before Arrange runs. Both start from LayoutChildren, which keeps them agreeing on which
 * children count and in what order. Positions are worked out from the group's top-left corner with
 * y growing downward, and Place alone converts them to anchored positions.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* c = t.GetChild(i)->gameObject();
        // Skipped children take neither room nor spacing. Only the child's own active flag is
        // tested.
        if (!c->activeSelf() || IgnoresLayout(c)) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = {w, h};
    // The anchored position locates the pivot, not the corner, and y points up. A 100x40 child at
    // x 10, y 20 with a centred pivot lands at (60, -40).
    child->SetAnchoredPosition({x + child->pivot.x * w, -(y + (1 - child->pivot.y) * h)});
}

Vec2 LinearLayoutGroup::PreferredSize() {
    auto kids = LayoutChildren();
    float along = 0, across = 0;
    for (RectTransform* k : kids) {
        Vec2 p = PreferredSizeOf(k->gameObject());
        along += vertical_ ? p.y : p.x;
        across = std::max(across, vertical_ ? p.x : p.y);
    }
    // Spacing lies only between children: heights 30 and 50 with spacing 10 make 90 before
    // padding.
    if (kids.size() > 1) along += spacing * static_cast<float>(kids.size() - 1);
    if (vertical_) return {padding.left + padding.right + across, padding.top + padding.bottom + along};
    return {padding.left + padding.right + along, padding.top + padding.bottom + across};
}

void LinearLayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    Vec2 size = self->size();
    float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
    auto kids = LayoutChildren();
    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* k : kids) {
        Vec2 pref = PreferredSizeOf(k->gameObject());
        Vec2 cur = k->size();
        // An axis the group does not control keeps the child's current size, and expansion is then
        // ignored on it too.
        Vec2 s{childControlWidth ? pref.x : cur.x, childControlHeight ? pref.y : cur.y};
        if (vertical_ && childControlWidth && childForceExpandWidth) s.x = innerW;
        if (!vertical_ && childControlHeight && childForceExpandHeight) s.y = innerH;
        sizes.push_back(s);
        total += vertical_ ? s.y : s.x;
    }
    if (kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    // Extra space along the axis: spread over expanding children, else aligned.
    float inner = vertical_ ? innerH : innerW;
    float extra = inner - total;
    bool expandAlong =
        vertical_ ? (childControlHeight && childForceExpandHeight) : (childControlWidth && childForceExpandWidth);
    if (expandAlong && extra > 0 && !kids.empty()) {
        // With 300 inside and children of 50 and 100 spaced by 10, extra is 140 and each child
        // grows by 70. Zeroing extra afterwards keeps alignment from shifting the filled row.
        for (Vec2& s : sizes) (vertical_ ? s.y : s.x) += extra / static_cast<float>(kids.size());
        extra = 0;
    }
    float alignAlong = vertical_ ? 1 - AnchorY(childAlignment) : AnchorX(childAlignment);
    float alignAcross = vertical_ ? AnchorX(childAlignment) : 1 - AnchorY(childAlignment);
    // When children overflow, extra is negative; clamping it pins the first child to the leading
    // padding and lets the last ones run past the far edge.
    float pos = (vertical_ ? padding.top : padding.left) + std::max(0.0f, extra) * alignAlong;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        if (vertical_) {
            float x = padding.left + (innerW - s.x) * alignAcross;
            Place(kids[i], x, pos, s.x, s.y);
            pos += s.y + spacing;
        } else {
            float y = padding.top + (innerH - s.y) * alignAcross;
            Place(kids[i], pos, y, s.x, s.y);
            pos += s.x + spacing;
        }
    }
}

// Never returns less than 1, since callers divide by the result.
int GridLayoutGroup::Columns(int count) const {
    auto* self = GetComponent<RectTransform>();
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up: 7 children in 3 rows need 3 columns.
            return std::max(1, (count + rows - 1) / rows);
        }
        case Constraint::Flexible: break;
    }
    float inner = self ? self->size().x - padding.left - padding.right : cellSize.x;
    // n cells need only n - 1 gaps, so one gap is added to the width first: 320 inside with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps float error from losing a
    // column that fits exactly.
    int cols = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::max(1, cols);
}

Vec2 GridLayoutGroup::PreferredSize() {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = Columns(n);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // Columns left empty are not measured: two children in a four-column grid ask for two cells
    // and one gap.
    int usedCols = std::min(cols, n);
    return {padding.left + padding.right + usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    int cols = Columns(n);
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 4 goes to column 1 of row 1, counting from 0.
        int cx = i % cols, cy = i / cols;
        Place(kids[i], padding.left + cx * (cellSize.x + spacing.x), padding.top + cy * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

}  // namespace engine::ui
