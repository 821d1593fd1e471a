/*
 * Staggers the bubble's pulse at start and turns a touch by a shot or the bottom edge into a
 * deferred event, leaving the bursting to the listener.
 */
#include "src/play/ball_transparent.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/visual_random.hpp"
#include "engine/physics/collider_2d.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/game_layers.hpp"

void Ball_透明::Start() {
    // An animator set by the template wins; otherwise one is looked up in the object's hierarchy.
    if (!ani) ani = gameObject()->GetComponentInChildren<engine::ui::Animator>();
    // The offset only staggers the pulse between balls: a visual draw.
    if (auto* a = ani.Get()) a->SetFloat(kOffsetParameter, engine::VisualRandom::Range(0.0f, 1.0f));
}

void Ball_透明::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag(GameLayers::kTagBullet) || go->CompareTag(GameLayers::kTagFinish))
        Eventcenter::TriggleLater(EventKey::MapCellEmpty, engine::Ref<Ball_透明>(this));
}
