/*
 * Drives the warning look of a number label: SetShots switches it on or off, Update advances the
 * pulse while it is on, and Apply turns the phase into a scale.
 */
#include "src/hud/shots_left_warning.hpp"

#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/text.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"

void ShotsLeftWarning::SetShots(int shots) {
    const bool warn = shots <= kWarnAt;
    // Counting down from 3 to 2 to 1 stays in the same state, so the pulse does not restart and
    // the sound is not repeated.
    if (warn == warning_) return;
    auto* text = GetComponent<engine::ui::Text>();
    // The label's colour is saved once, before the first change overwrites it.
    if (text && !haveOwn_) {
        ownColor_ = text->color;
        haveOwn_ = true;
    }
    warning_ = warn;
    phase_ = 0;
    if (text) text->color = warn ? kWarnColor : ownColor_;
    Apply();
    if (warn)
        if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_最后几球);
}

void ShotsLeftWarning::Update() {
    if (!warning_) return;
    // Wraps after one beat, 1 / 1.6 = 0.625 s; unscaled time keeps the pulse independent of the
    // game's time scale.
    phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime(), 1.0f / kPulseHz);
    Apply();
}

void ShotsLeftWarning::Apply() {
    // 0 at the start of each beat, up to 1 half way: the number grows and settles.
    const float beat = warning_ ? 0.5f - 0.5f * std::cos(2 * engine::kPi * kPulseHz * phase_) : 0.0f;
    const float s = 1 + kPulseGrow * beat;
    transform().SetLocalScale({s, s, 1});
}
