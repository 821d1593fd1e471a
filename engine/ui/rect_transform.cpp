/*
 * Derives a rectangle from its parent's rectangle, the anchors, the pivot and the size delta,
 * computing sizes anew on each request. Positions live both here and in the transform, and Sync
 * reconciles them by comparing the transform with the position last written. Calls that work in
 * world space sync the ancestors first, because the world matrix depends on their positions.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"

namespace engine::ui {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// A parent 800 wide with anchors at 0.25 and 0.75 and a size delta of 20 gives 400 + 20 = 420.
// When the anchors coincide, the size delta is the whole size.
Vec2 RectTransform::size() const {
    Rect pr = ParentRect();
    return Mul(pr.size(), anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The point at the pivot's fraction between the anchors, in the parent's local space. For a parent
// 800 wide with a centred pivot, anchors 0 and 1 and pivot 0.5 give -400 + 800 * 0.5 = 0.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 a = anchorMin + Mul(anchorMax - anchorMin, pivot);
    return pr.position() + Mul(pr.size(), a);
}

void RectTransform::Sync(bool chain) {
    if (chain)
        if (RectTransform* p = parentRect()) p->Sync(true);
    if (drivenByCanvas) return;
    Vec3 local = transform().localPosition();
    Vec2 ref = AnchorReference();
    // A transform that differs from the last written position was moved from outside, so its
    // position wins. If it is unchanged but the parent was resized, the anchored position wins and
    // the transform follows the new reference.
    if (!synced_ || local.xy() != lastLocal_) {
        anchoredPosition_ = local.xy() - ref;  // moved through the transform (or first use)
        synced_ = true;
    }
    Vec2 want = ref + anchoredPosition_;
    if (want != local.xy()) transform().SetLocalPosition({want, local.z});
    lastLocal_ = want;
}

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

// The first Sync marks the position as adopted, so that a later one keeps p even if the reference
// has moved. The z coordinate is kept.
void RectTransform::SetAnchoredPosition(Vec2 p) {
    Sync();
    anchoredPosition_ = p;
    Vec3 local = transform().localPosition();
    Vec2 want = AnchorReference() + p;
    transform().SetLocalPosition({want, local.z});
    lastLocal_ = want;
}

Vec2 RectTransform::offsetMin() { return anchoredPosition() - Mul(sizeDelta, pivot); }
Vec2 RectTransform::offsetMax() { return anchoredPosition() + Mul(sizeDelta, Vec2{1, 1} - pivot); }

// Moves the lower-left corner and leaves the upper-right one. With size delta 100, pivot 0.5 and
// position 0, changing the minimum from -50 to -30 gives size delta 80 and position 10, so the
// maximum stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, Vec2{1, 1} - pivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, pivot));
}

void RectTransform::Stretch() {
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Comes after the anchors are set, because the reference point is computed from them.
    SetAnchoredPosition({0, 0});
}

// Any axis other than 0 means y. For a parent 800 wide with anchors 0 and 1, a size of 700 stores
// a delta of -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    Vec2 parentSize = ParentRect().size();
    if (axis == 0) sizeDelta.x = s - parentSize.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = s - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) {
    Sync(true);
    Rect r = rect();
    Affine2D m = transform().LocalToWorld();
    const Vec2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(Vec3(local[i])).xy();
}

// Tests in local space, so rotation and scale are accounted for; points on the edges count as
// inside.
bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(this, screenPoint, local)) return false;
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

bool ScreenPointToLocalPointInRectangle(RectTransform* rt, Vec2 screenPoint, Vec2& localPoint) {
    if (!rt) return false;
    rt->Sync(true);
    Affine2D m = rt->transform().LocalToWorld();
    float det = m.a * m.d - m.b * m.c;
    // A matrix this close to singular has no usable inverse; localPoint is left untouched.
    if (std::fabs(det) < 1e-12f) return false;
    localPoint = m.Inverse().Apply(Vec3(screenPoint)).xy();
    return true;
}

}  // namespace engine::ui
