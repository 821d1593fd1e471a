#pragma once
// Base of the fly-away objects that the score sequencing spawns for rescued
// cats, the gem and the evil ball; `id` names the tile the object stands for
// and is what the fall catalogue finds its template by.
#include <cstdint>

#include "engine/core/math.hpp"
#include "src/core/event_behaviour.hpp"

class FallBase : public EventBehaviour {
public:
    int32_t id = 0;

    // The HUD's goal counter that rescued cats and gems fly to.
    static constexpr const char* kGoalPath = "Canvas/GameUIPanel/root_save/header/cat/Cat_2";
    // World position (z 0) of the goal counter; while the HUD is not there,
    // the top-left corner of the main camera's view, where the counter stands.
    static engine::Vec3 GoalPoint();
    // The waypoint of a flight: x in [-3, 3], y in [2, 5].
    static engine::Vec3 RandomWaypoint();
    // 0 or 0.5 s at random: rescued tiles do not leave in step.
    static float RandomHalfSecond();
};
