#include "src/meta/animator_offset.hpp"

#include "engine/core/random.hpp"
#include "engine/ui/animator.hpp"

void AnimatorOffset::Start() {
    if (engine::ui::Animator* a = ani.Get()) a->SetFloat("Offset", engine::Random::Value());
}
