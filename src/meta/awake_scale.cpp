/*
 * Hides the items immediately in Awake, then lets a coroutine pop them in.
 */
#include "src/meta/awake_scale.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"

void AwakeScale::Awake() {
    for (auto& r : items)
        if (engine::GameObject* g = r.Get()) g->transform().SetLocalScale({0, 0, 0});
    StartCoroutine(PopIn());
}

engine::Routine AwakeScale::PopIn() {
    co_await engine::WaitForSeconds(delay_time);
    for (auto& r : items) {
        engine::GameObject* g = r.Get();
        if (!g) continue;
        // At animTimeScale 2 a pop lasts 0.15 s and the next starts after 0.1 s, so they overlap.
        engine::Tweens::Scale(g->transform(), 1.0f, 0.3f / animTimeScale).SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds(0.2f / animTimeScale);
    }
}
