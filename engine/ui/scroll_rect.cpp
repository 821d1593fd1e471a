/*
 * Moves a content rectangle relative to a view rectangle, by drag, by spring, by inertia or to a
 * given normalized position. Edge tests are made in the view's local space: ContentBounds and
 * ViewBounds supply the boxes, and CalculateOffset turns them into the correction that dragging,
 * springing and clamping share. Drag events place the content directly, while LateUpdate does the
 * motion after release, samples the speed during a drag and reports changes. LateUpdate stores the
 * position and bounds last, because the speed sample and the change test both compare against the
 * previous frame.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {
// Turns an overshoot into a visible stretch that keeps the sign of `over` and approaches viewSize
// without reaching it. With a view of 100, an overshoot of 100 shows as about 35 and one of 1000
// as about 85.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

// Advances a critically damped spring by one step, using a polynomial in place of exp(-x) so that
// long frames stay stable. The caller must pass the same velocity variable on each step, since
// half of the spring's state lives there.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

// Transforms the four world corners into view space and takes their enclosing box, so scaled or
// rotated content is covered too. Returns an empty rectangle when content or view is missing.
Rect ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    Affine2D toView = v->transform().WorldToLocal();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 w : corners) {
        Vec2 p = toView.Apply(Vec3(w)).xy();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Rect view = ViewBounds();
    Vec2 pivot = c->pivot;
    if (b.width < view.width) {
        float excess = view.width - b.width;
        // With a view 200 wide, content 100 wide and pivot 0.5, the box grows by 50 on each side;
        // with pivot 0 all the growth goes to the right.
        b.x -= excess * pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        float excess = view.height - b.height;
        b.y -= excess * pivot.y;
        b.height = view.height;
    }
    return b;
}

// Returns what must be added to a trial movement `delta` so that the content still covers the
// view; disabled axes give 0. For a view from 0 to 100 and content from -20 to 180, a delta of 50
// puts the left edge at 30, so the offset is -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    if (horizontal) {
        float mn = c.xMin() + delta.x, mx = c.xMax() + delta.x;
        if (mn > v.xMin()) offset.x = v.xMin() - mn;
        else if (mx < v.xMax()) offset.x = v.xMax() - mx;
    }
    if (vertical) {
        float mn = c.yMin() + delta.y, mx = c.yMax() + delta.y;
        if (mx < v.yMax()) offset.y = v.yMax() - mx;
        else if (mn > v.yMin()) offset.y = v.yMin() - mn;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Writing only on a real change leaves the transform untouched while the content rests.
    if (p != cur) c->SetAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() {
    Rect c = ContentBounds(), v = ViewBounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // With nothing to scroll the division below would have no usable range, so the result is
        // just one end or the other.
        if (cSize <= vSize + 1e-4f) return vMin > cMin + 1e-4f ? 1.0f : 0.0f;
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.xMin(), c.width, v.xMin(), v.width), axis(c.yMin(), c.height, v.yMin(), v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* ct = content.Get();
    if (!ct) return;
    Rect c = ContentBounds(), v = ViewBounds();
    float cMin = axis == 0 ? c.xMin() : c.yMin(), cSize = axis == 0 ? c.width : c.height;
    float vMin = axis == 0 ? v.xMin() : v.yMin(), vSize = axis == 0 ? v.width : v.height;
    float hidden = cSize - vSize;
    // Inverse of normalizedPosition: with 200 hidden, a view starting at 0 and a value of 0.25,
    // the content has to start at -50.
    float wantMin = vMin - value * hidden;
    Vec2 pos = ct->anchoredPosition();
    // View-space movement equals anchored movement while the content is unscaled and unrotated relative to the view.
    pos[axis] += wantMin - cMin;
    ct->SetAnchoredPosition(pos);
    // Both axes stop, otherwise leftover inertia would carry the content away from the position
    // just set.
    velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A press halts a gliding content at once, before it is known whether a drag will follow.
    velocity = {};
    onPointerDown.Invoke(e);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    ScreenPointToLocalPointInRectangle(View(), e.position, pointerStart_);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
    // The position is computed from the start of the drag, not from the last event, so rounding
    // and edge resistance don't build up between events.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = ViewBounds();
        // The offset has already pulled the content back to the edge, and subtracting the rubber
        // value lets part of the overshoot return. An offset of -30 in a view of 100 leaves the
        // content about 14 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, v.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Runtime::Current().unscaledDeltaTime();
    Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = velocity[axis];
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float p = pos[axis];
                // The spring's target, p plus the offset, is the position where the content's edge
                // meets the view's edge.
                pos[axis] = SmoothDamp(p, p + offset[axis], v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second however many frames that took.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                pos[axis] += v * dt;
            } else {
                v = 0;
            }
        }
        // The content itself hasn't moved yet, so the difference from its current position is the
        // trial movement to be trimmed at the edges.
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        // Speed since the last LateUpdate, blended in by dt * 10 (about a sixth at 60 frames per
        // second), so one uneven frame doesn't decide the speed at release.
        Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
        velocity = Vec2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    Rect cb = ContentBounds(), vb = ViewBounds();
    Vec2 pos = c->anchoredPosition();
    // Bounds are compared as well as position, because resizing the content or the view changes
    // the normalized position without any movement. The first pass reports unconditionally.
    if (!havePrev_ || (pos != prevPosition_ || !(cb == prevContent_) || !(vb == prevView_)))
        onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = pos;
    prevContent_ = cb;
    prevView_ = vb;
    havePrev_ = true;
}

}  // namespace engine::ui
