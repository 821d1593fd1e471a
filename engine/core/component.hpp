#pragma once
// Components live on a GameObject, which owns them. Behaviour adds the
// lifecycle the frame loop drives:
//   Awake      once, when the object is first active in the hierarchy (at AddComponent
//              or instantiation when it already is);
//   OnEnable   each time it becomes enabled and active; OnDisable when that ends;
//   Start      once, before its first Update;
//   FixedUpdate / Update / LateUpdate each frame while enabled and active;
//   OnDestroy  when destroyed (after OnDisable), children before parents.
// Routines started on a behaviour stop when it is destroyed or its object is
// deactivated.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Transform;
struct Collision2D;
class Collider2D;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    bool IsDying() const override;
    template <typename T>
    T* GetComponent() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks, dispatched after the physics step (bodies may be destroyed in them).
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Starts `routine` on this behaviour: it runs at once up to its first wait.
    // A routine object runs at most once; starting it again does nothing and
    // returns an empty handle. Also empty when this behaviour is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

private:
    friend class Runtime;
    friend class PhysicsWorld;  // contacts reach only behaviours whose OnEnable ran
    // Lifecycle bookkeeping, owned by the Runtime.
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;      // OnDestroy ran
    bool enabled_ = true;
};

}  // namespace engine

// Component::GetComponent is defined after GameObject, in game_object.hpp; a
// file that includes only this header gets it too. (game_object.hpp includes
// this one first, so whichever comes first, both classes are complete there.)
#include "engine/core/game_object.hpp"  // IWYU pragma: export
