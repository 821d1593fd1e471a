/*
 * Forwards component queries to the owning GameObject, and enabling and coroutines to the current
 * Runtime. transform(), tag() and CompareTag() need an attached component, while the enabled and
 * active checks accept one without an object.
 */
#include "engine/core/component.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }
// A component counts as dying as soon as its object or one of that object's ancestors is marked,
// even if it was not marked itself.
bool Component::IsDying() const { return IsDestroyRequested() || (gameObject_ && gameObject_->IsDying()); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachment only the flag is stored, as there is no hierarchy state to refresh
    // against.
    if (gameObject()) Runtime::Current().RefreshBehaviour(this, gameObject()->activeInHierarchy());
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed_) return {};
    // Passing this as the owner is what lets StopAllCoroutines find the routine later.
    return Runtime::Current().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Runtime::Current().routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { Runtime::Current().routines().StopOwnedBy(this); }

}  // namespace engine
