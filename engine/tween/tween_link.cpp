#include "engine/core/game_object.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

void ApplyTweenLink(TweenCore& t, Object* object, LinkBehaviour behaviour) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) {
        t.linked = false;
        t.linkObject.Reset();
        return;
    }
    t.linked = true;
    t.linkObject = go;
    t.linkBehaviour = behaviour;
    // A component link also ends the tween when only the component dies.
    if (t.target.empty()) t.target = object;
}

}  // namespace engine
