#pragma once
// Starts an animator at a random phase, so that copies of one animation do
// not move in step: when the object starts, the animator's float parameter
// "Offset" (which its states use as their cycle offset) gets a value drawn
// uniformly from [0, 1].
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {
class Animator;
}

class AnimatorOffset : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Animator> ani;

    void Start() override;
};
