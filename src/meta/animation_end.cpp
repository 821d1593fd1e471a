/*
 * Binds the clip event "DestroySelf" at construction to a method destroying the owning object.
 */
#include "src/meta/animation_end.hpp"

#include "engine/core/game_object.hpp"

AnimationEnd::AnimationEnd() {
    RegisterAnimationEvent("DestroySelf", [this] { DestroySelf(); });
}

void AnimationEnd::DestroySelf() { engine::Object::Destroy(gameObject()); }
