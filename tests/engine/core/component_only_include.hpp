#pragma once
// A component and a lookup compiled in a file that includes component.hpp and
// nothing more of the engine (component_only_include.cpp).
#include "engine/core/component.hpp"

namespace component_only {

struct Marker : engine::Component {};

// c.GetComponent<Marker>(), instantiated in that file alone.
Marker* FindMarker(const engine::Component& c);

}  // namespace component_only
