#pragma once
// Lets an animation clip remove its own object: the clip's event
// "DestroySelf" (at its end) destroys the object the behaviour sits on.
#include "engine/ui/animation_event_receiver.hpp"

class AnimationEnd : public engine::ui::AnimationEventReceiver {
public:
    AnimationEnd();
    void DestroySelf();
};
