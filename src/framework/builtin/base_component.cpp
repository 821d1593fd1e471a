/*
 * Drives the engine's time scale from a pause flag and a chosen speed; a speed set during a pause
 * is kept until ResumeGame applies it.
 */
#include "src/framework/builtin/base_component.hpp"

#include "engine/app/runtime.hpp"

void BaseComponent::PauseGame() {
    if (paused_) return;
    paused_ = true;
    engine::Runtime::Current().SetTimeScale(0.0f);
}

void BaseComponent::ResumeGame() {
    if (!paused_) return;
    paused_ = false;
    engine::Runtime::Current().SetTimeScale(speed_);
}

void BaseComponent::SetGameSpeed(float speed) {
    // Negative speeds become 0, so -2 stops the clock without setting the pause flag.
    speed_ = speed < 0 ? 0 : speed;
    if (!paused_) engine::Runtime::Current().SetTimeScale(speed_);
}
