#pragma once
// Box2D callbacks of one PhysicsWorld. Box2D locks the world inside them (and
// Debian's build aborts on its asserts), so nothing here calls game code: the
// contacts are recorded and PhysicsWorld dispatches them after the step. Also
// the layer-matrix contact filter and the destruction listener that forgets
// fixtures and joints Box2D deletes along with a body.
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Collider2D;

struct RecordedContact {
    enum Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit } kind;
    Ref<Collider2D> a, b;
    Vec2 normal;  // from a toward b
    Vec2 points[2];
    float separations[2] = {0, 0};
    int pointCount = 0;
    Vec2 relativeVelocity;  // velocity of a minus velocity of b at the first point
};

class ContactRecorder final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    std::vector<RecordedContact> events;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    static Collider2D* ColliderOf(const b2Fixture* f);
    // Whether the layers of the two fixtures' objects collide (the filter's rule).
    static bool LayersCollide(const b2Fixture* a, const b2Fixture* b);
    // Adds an enter/exit pair for a trigger crossed within one step (the sweep).
    void RecordCrossing(Collider2D* a, Collider2D* b);
};

}  // namespace engine
