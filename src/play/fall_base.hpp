#pragma once
// Base of the fly-away objects that the score sequencing spawns for rescued
// cats, the gem and the evil ball; `id` names the tile the object stands for
// and is what the fall catalogue finds its template by.
#include <cstdint>

#include "src/core/event_behaviour.hpp"

class FallBase : public EventBehaviour {
public:
    int32_t id = 0;
};
