#pragma once
// Arranges the active children of its object (those with a RectTransform and
// not ignoring layout) in the order of the hierarchy. Children are anchored
// at the group's top-left corner and placed by their preferred size (see
// LayoutElement). The canvas runs the groups before drawing and before
// raycasting, children's groups before their parents'.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour, public ILayoutSizeSource {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's rectangle at (x, y) from the group's top-left corner
    // (y downward) with size w x h.
    void Place(RectTransform* child, float x, float y, float w, float h) const;
};

// Children in a column (vertical) or a row (horizontal).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void Arrange() override;
    Vec2 PreferredSize() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    Vec2 PreferredSize() override;

private:
    int Columns(int count) const;
};

}  // namespace engine::ui
