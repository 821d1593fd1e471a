#pragma once
// Rectangle layout of a UI object relative to its parent's rectangle: anchors
// (normalised points of the parent rectangle), a pivot (normalised point of
// this rectangle), the anchored position (pivot relative to the anchor
// reference point) and the size delta (size beyond the anchors' span). Units
// are canvas units: screen pixels divided by the canvas scale factor.
//
// The object's Transform stays the source of truth for position: the anchored
// position is kept in step with transform().localPosition(), so tweens and
// code that move the transform move the rectangle, and a parent resize moves
// anchored children (anchors keep their anchored position, as layout expects).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s) { sizeDelta = s; }
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin();
    Vec2 offsetMax();
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Fills the parent: anchors 0..1 and zero offsets.
    void Stretch();
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // This rectangle in its own local space (origin at the pivot).
    Rect rect() const;
    Vec2 size() const;
    // World corners: bottom-left, top-left, top-right, bottom-right. World space of the UI
    // is screen pixels with the origin at the bottom-left.
    void GetWorldCorners(Vec2 out[4]);
    // True when the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vec2 screenPoint);

    // Rectangle of the parent in the parent's local space (zero size at the
    // parent's origin when the parent has no RectTransform).
    Rect ParentRect() const;
    RectTransform* parentRect() const;
    // Brings the transform's local position in step with the anchored position
    // (adopting a position that was set on the transform directly); with
    // `chain`, the ancestors first.
    void Sync(bool chain = false);

    // The canvas places its root rectangle itself.
    bool drivenByCanvas = false;

private:
    Vec2 AnchorReference() const;
    Vec2 anchoredPosition_{};
    Vec2 lastLocal_{};
    bool synced_ = false;
};

// Screen point to the rectangle's local space (origin at its pivot). False when
// the rectangle is degenerate (zero scale).
bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screenPoint, Vec2& localPoint);

}  // namespace engine::ui
