/*
 * Replays the animator state from its beginning whenever the object is enabled.
 */
#include "src/hud/eff_clip_player.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/animator.hpp"

void EffClipPlayer::OnEnable() {
    if (auto* a = gameObject()->GetComponent<engine::ui::Animator>()) a->Play(state, 0);
}
