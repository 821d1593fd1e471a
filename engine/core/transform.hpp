#pragma once
// Position, z rotation and scale of a game object, relative to its parent.
// The transform is embedded in its GameObject and owns the children: moving a
// child to another parent moves its ownership too. World values are derived
// on demand from the parent chain (no caching, so there is nothing to go stale).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;

// 2D affine map with a separate z: world = parent ∘ local.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a,b) and (c,d): images of the x and y axes
    float tx = 0, ty = 0, tz = 0;
    float sz = 1;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz}; }
    Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z * sz}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    static Affine2D TRS(Vec3 t, float degrees, Vec3 s);
};

class Transform {
public:
    // Both out of line: GameObject is incomplete here.
    explicit Transform(GameObject* owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    // Local values, relative to the parent (world values for a root).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  // degrees about z, counter-clockwise
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    Vec3 lossyScale() const;

    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    Vec3 TransformDirection(Vec3 local) const { return Vec3(Rotate(local.xy(), rotation()), local.z); }
    Vec3 InverseTransformDirection(Vec3 world) const { return Vec3(Rotate(world.xy(), -rotation()), world.z); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Moves this object under newParent (null: to the root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Child by name or relative path ("header/cat/Cat_2"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();
    // Counts the re-parentings of every transform in the process: something
    // found by walking up the parents stays valid while this is unchanged.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
    friend class GameObject;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    inline static uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
