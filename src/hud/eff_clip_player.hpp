#pragma once
// Restarts the animator of a pooled effect from its first frame every time
// the effect object is activated (the animator alone would resume where the
// previous use left it).
#include <string>

#include "engine/core/component.hpp"

class EffClipPlayer : public engine::Behaviour {
public:
    std::string state = "play";
    void OnEnable() override;
};
