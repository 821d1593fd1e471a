/*
 * Plays the exit as a single tween that starts by itself and destroys the object on arrival.
 */
#include "src/play/fall_14.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/visual_random.hpp"
#include "engine/tween/tweens.hpp"

void Fall14::Start() {
    engine::Transform& t = transform();
    const float y = t.position().y;
    const int r = engine::VisualRandom::Range(-2, 2);  // where it leaves is only seen
    const engine::Vec3 to{kExitX, y + static_cast<float>(r), 0};
    // Time follows distance, which keeps the speed constant: 11 units at 1.1 per second take 10 s.
    const float duration = engine::Vec3::Distance(t.position(), to) / kSpeed;
    engine::Tweens::Move(t, to, duration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(kDelay)
        .SetLink(gameObject())
        .OnComplete([this] { Hide(); });
}

void Fall14::Hide() { engine::Object::Destroy(gameObject()); }
