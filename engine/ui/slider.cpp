/*
 * Keeps a value within a range and shows it by moving the anchors of the fill and handle
 * rectangles. Pointer input is converted to a fraction of the track, then to a value through
 * SetNormalizedValue, and ends in Set, as do the public setters. UpdateVisuals reads that value
 * back as a fraction, and also runs each LateUpdate so that direct changes to the public range or
 * direction fields show up.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {
int Axis(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, a value of 2.5
    // gives 0.75.
    if (Approximately(minValue, maxValue)) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so dragging on past an end doesn't notify again. The
    // visuals are updated before listeners run.
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = Axis(direction);
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->Sync();
        // The anchored position is read before the anchors change and set again afterwards, so the
        // fill keeps its offset from the new anchors.
        Vec2 pos = fill->anchoredPosition();
        Vec2 mn{0, 0}, mx{1, 1};
        if (Reversed(direction)) mn[axis] = 1 - n;
        else mx[axis] = n;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
        fill->SetAnchoredPosition(pos);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 pos = handle->anchoredPosition();
        Vec2 mn{0, 0}, mx{1, 1};
        // Both anchors meet at one point on the slider's axis: a fraction of 0.3 puts a reversed
        // handle at 0.7.
        mn[axis] = mx[axis] = Reversed(direction) ? 1 - n : n;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
        handle->SetAnchoredPosition(pos);
    }
}

void Slider::UpdateFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area)
        if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Vec2 local;
    if (!area || !ScreenPointToLocalPointInRectangle(area, screen, local)) return;
    Rect r = area->rect();
    int axis = Axis(direction);
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // In an area starting at -100 and 200 wide, a local x of 50 gives 0.75, or 0.25 when the
    // direction is reversed.
    float n = Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / len);
    SetNormalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateFromPointer(e.position);
}

}  // namespace engine::ui
