// Game code cannot bypass deferred destruction or change lifecycle state: the
// plumbing that does is private to the engine. Checked at compile time (a
// requires-expression is false for a member it may not access).
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {
template <typename B>
concept LifecycleFlagsReachable = requires(B& b) {
    b.awoken_;
}
|| requires(B& b) { b.started_; }
|| requires(B& b) { b.enabledCalled_; }
|| requires(B& b) { b.destroyed_; };
template <typename G>
concept ObjectPlumbingReachable = requires(G& g) {
    g.mutableComponents();
}
|| requires(G& g) { g.DetachFromOwner(); }
|| requires(G& g, std::unique_ptr<Component> c) { g.AttachComponent(std::move(c)); }
|| requires(G& g) { g.transform().ownedChildren(); };
template <typename R>
concept ImmediateDestructionReachable = requires(R& rt, GameObject* go) {
    rt.DestroyImmediate(go);
}
|| requires(R& rt) { rt.FlushDestroyed(); }
|| requires(R& rt, Object* o) { rt.QueueDestroy(o); };
template <typename S>
concept SceneOwnershipReachable = requires(S& s) {
    s.Clear();
}
|| requires(S& s, GameObject* go) { s.ReleaseRoot(go); };
template <typename O>
concept DeferredDestroyReachable = requires(O* o) {
    O::Destroy(o);
};
}  // namespace

TEST(ApiAccess, GameCodeReachesOnlyDeferredDestruction) {
    static_assert(!LifecycleFlagsReachable<Behaviour>);
    static_assert(!ObjectPlumbingReachable<GameObject>);
    static_assert(!ImmediateDestructionReachable<Runtime>);
    static_assert(!SceneOwnershipReachable<Scene>);
    static_assert(DeferredDestroyReachable<Object>);  // the checks above can see a public member
    SUCCEED();
}
