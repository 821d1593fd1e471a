/*
 * Sets the random phase once, on start; an unset animator is skipped.
 */
#include "src/meta/animator_offset.hpp"

#include "engine/core/visual_random.hpp"
#include "engine/ui/animator.hpp"

void AnimatorOffset::Start() {
    if (engine::ui::Animator* a = ani.Get()) a->SetFloat("Offset", engine::VisualRandom::Value());
}
