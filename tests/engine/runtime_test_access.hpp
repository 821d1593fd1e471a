#pragma once
// What the tests reach of the Runtime's lifecycle plumbing: immediate
// destruction, to play a shutdown or a teardown in the middle of a callback.
// Game code destroys through Object::Destroy and never sees this.
#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

struct RuntimeTestAccess {
    static void DestroyImmediate(GameObject* go) { Runtime::Current().DestroyImmediate(go); }
};

}  // namespace engine
