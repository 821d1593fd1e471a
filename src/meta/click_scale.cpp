/*
 * Answers press and release with scale tweens and a click sound, the swell and the sound each
 * having its own switch.
 */
#include "src/meta/click_scale.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "src/meta/audio_manager.hpp"

void ClickScale::OnPointerDown(engine::ui::PointerEventData&) {
    if (click_sale)
        engine::Tweens::Scale(transform(), scale, time).SetEase(engine::Ease::InOutElastic).SetLink(gameObject());
    if (click_sound && sound) AudioManager::PlaySound(sound);
}

void ClickScale::OnPointerUp(engine::ui::PointerEventData&) {
    // A release can reach an object that is already being destroyed; no new tween is started on
    // it.
    if (click_sale && !gameObject()->IsDying())
        engine::Tweens::Scale(transform(), 1.0f, time).SetEase(engine::Ease::InOutElastic).SetLink(gameObject());
}
