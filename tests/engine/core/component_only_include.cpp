// Includes only component.hpp: Component::GetComponent must still be defined here.
#include "tests/engine/core/component_only_include.hpp"

namespace component_only {

Marker* FindMarker(const engine::Component& c) { return c.GetComponent<Marker>(); }

}  // namespace component_only
