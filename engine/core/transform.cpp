/*
 * Derives world position, rotation and scale by walking the parent chain on each call, and edits
 * the hierarchy itself. Matrices built by TRS are multiplied parent first, while the world setters
 * go the other way, through the parent's inverse, and store only local values. Re-parenting passes
 * the owning pointer of the game object between a parent's child list and the scene, so its steps
 * depend on their order.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// The product applies o first and then this map, so o's translation is turned and scaled by this
// one before tx, ty and tz are added.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = o.tz * sz + tz;
    r.sz = sz * o.sz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    Affine2D r;
    float det = a * d - b * c;
    // A map flattened on an axis has determinant 0 and no inverse; holding it at 1e-12 with its
    // sign kept avoids dividing by zero.
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted axes, so r.a to r.d must be set first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    // A zero z scale inverts to 0, which sends every z to 0.
    float isz = std::fabs(sz) < 1e-12f ? 0.0f : 1.0f / sz;
    r.sz = isz;
    r.tz = -tz * isz;
    return r;
}

Affine2D Affine2D::TRS(Vec3 t, float degrees, Vec3 s) {
    float rad = degrees * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    // Scales first, then rotates: 90 degrees with scale (2, 1) sends (1, 0) to about (0, 2).
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    m.tz = t.z;
    m.sz = s.z;
    return m;
}

Transform::Transform(GameObject* owner) : gameObject_(owner) {}
Transform::~Transform() = default;

Affine2D Transform::LocalToWorld() const {
    Affine2D local = Affine2D::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

// The parent's map is enough: an object's own rotation and scale do not move its origin.
Vec3 Transform::position() const { return parent_ ? parent_->LocalToWorld().Apply(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 p) { localPosition_ = parent_ ? parent_->WorldToLocal().Apply(p) : p; }

// Angles are added without wrapping, so 300 under a parent at 100 reads 400.
float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void Transform::SetRotation(float degrees) { localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.0f); }

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    if (parent_) s = Vec3::Scale(parent_->lossyScale(), s);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || gameObject_->scene())) return;
    // IsChildOf counts the object itself, so parenting to itself is refused here too.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    ++hierarchyVersion_;
    // World values come from the parent chain, so they must be read before parent_ changes.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();

    // self owns the object while it is in neither list; the branches below hand it on.
    std::unique_ptr<GameObject> self = gameObject_->DetachFromOwner();
    Scene* scene = gameObject_->scene();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        gameObject_->SetSceneRecursive(newParent->gameObject()->scene());
    } else if (scene) {
        scene->AdoptRoot(std::move(self));
    }
    // Runs after parent_ is set, since the setters convert through the new parent. World scale 6
    // under a parent of 3 becomes local 2; a parent scale near 0 leaves the world value as the
    // local one. Without the flag the local values stay and the object may jump.
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    gameObject_->OnHierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == gameObject_) return static_cast<int>(i);
        return 0;
    }
    return gameObject_->scene() ? gameObject_->scene()->RootIndex(gameObject_) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (gameObject_->scene()) gameObject_->scene()->SetRootIndex(gameObject_, index);
        return;
    }
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == gameObject_; });
    if (it == sib.end()) return;
    auto self = std::move(*it);
    sib.erase(it);
    // Clamped after the removal, so among four siblings the highest index is 3 and larger ones
    // mean last.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Each part picks the first child of that name. An empty path returns this transform, a trailing
// slash is ignored, and a missing part ends the walk with null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->children_) {
            if (c->name == part) {
                next = &c->transform();
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
