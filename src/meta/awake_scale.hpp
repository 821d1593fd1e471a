#pragma once
// Pops a list of objects in one after another when its object wakes: every
// item starts at scale 0; after delay_time seconds each scales to 1 over
// 0.3 / animTimeScale s (out-back), the next one 0.2 / animTimeScale s later.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class GameObject;
}

class AwakeScale : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> items;  // popped in by their transforms
    float delay_time = 0.4f;                             // seconds before the first pop
    float animTimeScale = 2.0f;                          // divisor of the pop durations

    void Awake() override;

private:
    engine::Routine PopIn();
};
