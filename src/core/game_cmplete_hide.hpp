#pragma once
// Scene objects carrying this vanish when the level is won.
#include "src/core/event_behaviour.hpp"

class GameCmpleteHide : public EventBehaviour {
public:
    void Start() override;
};
