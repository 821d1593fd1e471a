/*
 * Funnels trigger and solid contacts into one check, so the line works with either kind of
 * collider.
 */
#include "src/play/dead_line.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/game_layers.hpp"

void DeadLine::OnTriggerEnter2D(engine::Collider2D* other) { Touched(other); }

void DeadLine::OnCollisionEnter2D(const engine::Collision2D& collision) { Touched(collision.collider); }

void DeadLine::Touched(engine::Collider2D* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag(GameLayers::kTagBall)) return;
    // Sends the position rather than the object, so the payload stays usable even if the ball is
    // destroyed before the event is raised.
    Eventcenter::TriggleLater(EventKey::BallTouchDeadLine, EventArg(other->gameObject()->transform().position()));
}
